#pragma once
// Memory about to be filled or read at length in a fresh process (the first
// read of a large base) pays for each of its small pages: a fault at the
// first write, a TLB miss at each later visit, both dear above all on a
// virtual machine. These calls put the pages in place at once and make them
// huge where whole huge pages fit. Advice only: a system without it goes on
// with small pages faulted in as usual.

#include <QtGlobal>

// Pages about to be filled: huge where they can be, then all in place.
void PreparerPages(void* memoire, qint64 taille);
// Pages already in place about to be read at length: made huge where whole
// huge pages fit; their contents stay as they are.
void RegrouperPages(const void* memoire, qint64 taille);
