#pragma once
// The instruction sets of the x86-64 kernels, as target attributes.

#include "simulation/kernel/kernel_target.h"

// Every header of kernel/x86/ includes this one, and is itself included only where
// VANTREL_X86_KERNELS is defined: no other compiler sees x86-64 code.
#ifndef VANTREL_X86_KERNELS
#error "x86-64 kernel code is included only under VANTREL_X86_KERNELS"
#endif

#define VANTREL_TARGET_AVX2 __attribute__((target("avx2,popcnt")))
#define VANTREL_TARGET_AVX2_PEXT __attribute__((target("avx2,bmi2,popcnt")))
#define VANTREL_TARGET_BMI2 __attribute__((target("bmi2")))
// Byte-wise compares, blends, permutes and compresses on 512-bit registers (F, BW, VBMI, VBMI2).
#define VANTREL_TARGET_AVX512 \
  __attribute__((target("avx2,bmi2,popcnt,avx512f,avx512bw,avx512vbmi,avx512vbmi2")))
