#pragma once
// Whole files read and written by the tests of the framework.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// The file's bytes; empty when it cannot be read.
inline QByteArray LireFichier(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Replaces the file, its folder made when missing.
inline void EcrireFichier(const QString& chemin, const QByteArray& contenu = "x") {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(fichier.write(contenu), contenu.size());
}
