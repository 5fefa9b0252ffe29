#pragma once
// The journal's backups: their names, and which one is the oldest. File
// times cannot tell: several backups may share a creation time (coarse
// time stamps, roll-overs within one second), so the age is read from the
// name, which holds the roll-over moment and, for the second and later
// backups of one millisecond, a rank.

#include <QDateTime>
#include <QFileInfo>

// prefixe_dd_MM_yy__HH_mm_ss_zzz + extension for rank 1;
// prefixe_dd_MM_yy__HH_mm_ss_zzz_<rang> + extension from rank 2 on.
QString NomSauvegardeJournal(const QString& prefixe, const QDateTime& moment, qint32 rang, const QString& extension);

// The index of the oldest of the files (-1 when there are none): by the
// moment, then the rank, in their names. Names of another form (files the
// journal did not make) count as older than any backup, among themselves
// by creation time, then name.
qsizetype PlusAncienneSauvegardeJournal(const QFileInfoList& fichiers, const QString& prefixe,
                                        const QString& extension);
