#pragma once
// Attributes that compile one function for an instruction set the build does not assume. An
// entry point marked with a target and VANTREL_FLATTEN inlines the plain C++ it calls, so the
// same kernel code comes out once per instruction set; the CPU check picks one at run time.

#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_X86_KERNELS 1
#define VANTREL_TARGET_AVX2 __attribute__((target("avx2,popcnt")))
#define VANTREL_TARGET_AVX2_PEXT __attribute__((target("avx2,bmi2,popcnt")))
#define VANTREL_TARGET_BMI2 __attribute__((target("bmi2")))
// Byte-wise compares, blends, permutes and compresses on 512-bit registers (F, BW, VBMI, VBMI2).
#define VANTREL_TARGET_AVX512 \
  __attribute__((target("avx2,bmi2,popcnt,avx512f,avx512bw,avx512vbmi,avx512vbmi2")))
#endif

// The portable kernel assumes only what the whole build does.
#define VANTREL_TARGET_PORTABLE

#if defined(__GNUC__)
#define VANTREL_FLATTEN __attribute__((flatten))
#else
#define VANTREL_FLATTEN
#endif
