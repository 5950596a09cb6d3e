# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# WINDOW=OFF builds and tests only the runner vantrel-sim, without Qt.
WINDOW ?= ON
PREFIX ?= /usr/local
# The build's own makes print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory
# A recipe line fails when any command of a pipe in it fails.
SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c

.PHONY: all deps build run test sanitize fuzz arm64 bench install uninstall package format check-format clean

all: build

# What `make run` and `make test` need; a target that needs more names it in DEPS_FOR (see
# scripts/install-deps.sh), and its prerequisites inherit that.
DEPS_FOR ?=
deps:
	@VANTREL_WINDOW=$(WINDOW) scripts/install-deps.sh $(DEPS_FOR)

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_WINDOW=$(WINDOW) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD_DIR)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with the asserts on;
# the first fault stops the test that met it. The build type's own flags come after these and
# would define NDEBUG again, so they are given here too.
ASAN_DIR ?= build-asan
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
sanitize: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_BENCHMARKS=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS) -UNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -UNDEBUG" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# libFuzzer targets (clang) for what a user can type or edit, each run for FUZZ_SECONDS from the
# seed corpus in tests/fuzz/corpus/<target>; what they find goes to $(FUZZ_DIR)/corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 15
FUZZ_TARGETS := text_to_integer_fuzz find_listed_game_fuzz sim_options_fuzz odds_document_fuzz \
  name_list_fuzz
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
  -fno-omit-frame-pointer
fuzz: DEPS_FOR = --fuzz
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVANTREL_BUILD_FUZZERS=ON -DVANTREL_BUILD_WINDOW=OFF -DVANTREL_BUILD_BENCHMARKS=OFF \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
	  >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  echo "fuzz: $$target for $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target && \
	  $(FUZZ_DIR)/tests/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/$$target- \
	    $(FUZZ_DIR)/corpus/$$target tests/fuzz/corpus/$$target 2>$(FUZZ_DIR)/$$target.log \
	    || { tail -n 60 $(FUZZ_DIR)/$$target.log; exit 1; }; \
	  grep -E '^(stat::number_of_executed_units|INFO: seed corpus|Done)' $(FUZZ_DIR)/$$target.log; \
	done

# The Qt-free core and vantrel-sim cross-built for 64-bit Arm with Debian's g++-aarch64-linux-gnu
# (cmake/aarch64-linux-gnu.cmake), the tests run under qemu-aarch64; a test that hangs under the
# emulator fails after ten minutes instead of holding CI.
ARM64_DIR ?= build-arm64
arm64: DEPS_FOR = --arm64
arm64: WINDOW = OFF
arm64: deps
	@cmake -S . -B $(ARM64_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_WINDOW=OFF -DVANTREL_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ARM64_DIR) -j $(JOBS)
	@ctest --test-dir $(ARM64_DIR) --output-on-failure --timeout 600 -j $(JOBS)

# Speed of the shuffle, one game and whole runs per kernel and thread count (see README, Speed).
bench: DEPS_FOR = --bench
bench: build
	@test -x $(BUILD_DIR)/bench/vantrel_bench || \
	  { echo "make bench: no benchmark library (Debian's libbenchmark-dev)" >&2; exit 1; }
	@$(BUILD_DIR)/bench/vantrel_bench $(BENCH_ARGS)

# Copies the programs and their files under PREFIX (inside DESTDIR when given); uses sudo only
# when that place is not yours. Each place installed into has its own record in
# $(BUILD_DIR)/install-records; `make uninstall PREFIX=...` (and DESTDIR=...) removes what the
# record lists, and with neither named, the one place this build installed into.
install: build
	@DESTDIR="$(DESTDIR)" scripts/install.sh $(BUILD_DIR) "$(PREFIX)"

# Not empty when the variable was given on the command line or in the environment.
given = $(findstring command line,$(origin $(1)))$(findstring environment,$(origin $(1)))
GIVEN_PLACE = $(call given,PREFIX)$(call given,DESTDIR)
uninstall:
	@DESTDIR="$(DESTDIR)" scripts/uninstall.sh $(BUILD_DIR) $(if $(strip $(GIVEN_PLACE)),"$(PREFIX)")

# The Debian package $(BUILD_DIR)/vantrel_<version>_amd64.deb; prints its path.
package: DEPS_FOR = --package
package: build
	@scripts/package.sh $(BUILD_DIR)

# The sources in the house style (.clang-format); check-format changes nothing and fails on a
# file that differs.
FORMAT_FILES = git ls-files -z '*.cpp' '*.h' '*.inl'
format check-format: DEPS_FOR = --format
format: deps
	@$(FORMAT_FILES) | xargs -0 clang-format -i
check-format: deps
	@$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(ARM64_DIR)
