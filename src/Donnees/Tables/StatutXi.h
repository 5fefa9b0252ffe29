#pragma once
// The status of the last operation of a table (TXi_::Statut) or of a cursor.

#include <QtGlobal>

namespace StatutXi {
inline constexpr qint32 Cree = 1;  // article created; cursor on an article of the sought key
inline constexpr qint32 AutreCle = 2;  // cursor on an article of another key
inline constexpr qint32 Fait = 0;  // modified, deleted; cursor on no article
inline constexpr qint32 CreationRefusee = -2;
inline constexpr qint32 SuppressionInexistant = -3;
inline constexpr qint32 ModificationInexistant = -4;
inline constexpr qint32 ModificationRefusee = -5;
inline constexpr qint32 SuppressionRefusee = -6;
}  // namespace StatutXi

// The status of the last table or cursor operation of the thread, for the
// loops that walk a table by cursor (they go on while it is above 0).
inline thread_local qint32 StatutDerniereOperationXi = 0;
