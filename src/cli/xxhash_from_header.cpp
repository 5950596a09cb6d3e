// The XXH3 functions compiled from Debian's header, for a cross build that has no libxxhash of
// the target's (see CMakeLists.txt), as the library's own xxhash.c does; a native build links
// the library instead.
#define XXH_STATIC_LINKING_ONLY
#define XXH_IMPLEMENTATION
#include <xxhash.h>
