#pragma once
// Asks the processor to bring memory into its caches before it is read: a
// walk over linked or indirect data names what it will read some steps ahead,
// so that the reads find it there.

inline void PrechargerMemoire(const void* adresse) { __builtin_prefetch(adresse); }
