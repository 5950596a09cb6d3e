# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# WINDOW=OFF builds and tests only the runner vantrel-sim, without Qt.
WINDOW ?= ON
PREFIX ?= /usr/local
# The build's own makes print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build run test bench install uninstall package clean

all: build

deps:
	@VANTREL_WINDOW=$(WINDOW) scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_WINDOW=$(WINDOW) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD_DIR)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Speed of the shuffle, one game and whole runs per kernel and thread count (see README, Speed).
bench: build
	@test -x $(BUILD_DIR)/bench/vantrel_bench || \
	  { echo "make bench: no benchmark library (Debian's libbenchmark-dev)" >&2; exit 1; }
	@$(BUILD_DIR)/bench/vantrel_bench $(BENCH_ARGS)

# Copies the programs and their files under PREFIX (inside DESTDIR when given); uses sudo only
# when that place is not yours. `make uninstall` removes exactly what the last install copied.
install: build
	@DESTDIR="$(DESTDIR)" scripts/install.sh $(BUILD_DIR) $(PREFIX)

uninstall:
	@scripts/uninstall.sh $(BUILD_DIR)

# The Debian package $(BUILD_DIR)/vantrel_<version>_amd64.deb.
package: build
	@cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR) | grep -v '^CPack: -'

clean:
	rm -rf $(BUILD_DIR)
