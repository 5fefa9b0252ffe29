// The heap reserve: what it leaves in malloc's hands while it lives and after.

#include "Objets/Collections/ReserveTas.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

constexpr qint64 kMio = 1024 * 1024;

TEST(ReserveTas, LeavesItsMemoryToTheHeapWhileItLivesAndKeepsNothing) {
    if (!TReserveTas::Active()) GTEST_SKIP() << "no reserve under the sanitizers' allocator";
    const struct mallinfo2 avant = mallinfo2();
    {
        const TReserveTas reserve(16 * kMio);
        const struct mallinfo2 pendant = mallinfo2();
        // Held: only the highest piece; free but kept: the rest of the reserve.
        EXPECT_LT(pendant.uordblks - avant.uordblks, size_t(kMio));
        EXPECT_GT(pendant.fordblks, avant.fordblks + size_t(14 * kMio));
    }
    const struct mallinfo2 apres = mallinfo2();
    EXPECT_LE(apres.uordblks, avant.uordblks + size_t(64 * 1024));
}

TEST(ReserveTas, ASmallReserveTakesNothing) {
    if (!TReserveTas::Active()) GTEST_SKIP() << "no reserve under the sanitizers' allocator";
    const struct mallinfo2 avant = mallinfo2();
    const TReserveTas reserve(kMio);
    const struct mallinfo2 pendant = mallinfo2();
    EXPECT_EQ(pendant.uordblks, avant.uordblks);
    EXPECT_EQ(pendant.arena, avant.arena);
}

}  // namespace
