/*
 * On glibc, turns fast bins off; elsewhere does nothing.
 */
#include "platform/allocatortuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TuneAllocator() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}
