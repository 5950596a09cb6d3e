#pragma once
// Which kernel code this build compiles, and the attributes that compile one function for an
// instruction set the build does not assume. An entry point marked with a target and
// VANTREL_FLATTEN inlines the plain C++ it calls, so the same kernel code comes out once per
// instruction set; the CPU check picks one at run time.

// The x86-64 kernels (kernel/x86/): only a GCC-compatible compiler for x86-64 sees their code.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_X86_KERNELS 1
#endif

// Inline assembly (AT&T syntax), the pair loop of the pext kernel and its conditional moves:
// left out where the build says so (VANTREL_ASM_ATT, set by CMake when the option VANTREL_ASM is
// on and the compiler takes AT&T syntax, which -masm=intel turns off) and under a sanitizer,
// which keeps registers of its own and cannot see into assembly. The C++ in its place gives the
// same games.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define VANTREL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTREL_SANITIZED 1
#endif
#if defined(VANTREL_X86_KERNELS) && defined(VANTREL_ASM_ATT) && !defined(VANTREL_SANITIZED)
#define VANTREL_X86_ASM 1
#endif

// The portable kernel assumes only what the whole build does.
#define VANTREL_TARGET_PORTABLE

#if defined(__GNUC__)
#define VANTREL_FLATTEN __attribute__((flatten))
#else
#define VANTREL_FLATTEN
#endif
