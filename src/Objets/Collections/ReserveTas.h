#pragma once
// Before a load that allocates many small pieces (a whole user base read
// into record tables), the heap grown at once by about what it will take,
// its pages put in place together (PreparerPages) instead of faulted in one
// by one as the load first touches them. The reserve goes back to malloc's
// free lists but its highest piece stays held while the object lives, so
// that malloc does not hand the rest back to the system meanwhile.
// glibc's heap only; nothing under the sanitizers, whose allocator is their
// own.

#include <QtGlobal>

class TReserveTas {
public:
    explicit TReserveTas(qint64 octets);
    ~TReserveTas();
    TReserveTas(const TReserveTas&) = delete;
    TReserveTas& operator=(const TReserveTas&) = delete;

    // Whether this build reserves anything at all.
    static bool Active();

private:
    void* FGarde = nullptr;  // the highest piece, freed last
};
