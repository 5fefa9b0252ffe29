#pragma once
// Memory about to be filled at once has its pages put in place by one call
// rather than by one page fault each, which a fresh process (the first read
// of a large base) pays for dearly, above all on a virtual machine; huge
// pages are asked for where the range spans them. Advice only: a system
// without it faults the pages in as usual.

#include <QtGlobal>

// The whole pages inside [memoire, memoire + taille).
void PreparerPages(void* memoire, qint64 taille);
