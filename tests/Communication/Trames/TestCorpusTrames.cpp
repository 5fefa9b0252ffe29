// The seed corpus of the frame-decoding fuzz target is the golden vectors:
// each file holds its vector's frame.

#include "VecteursTrames.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Lire(const QString& nom) {
    QFile fichier(QStringLiteral(ORVO_CORPUS_TRAMES "/") + nom);
    EXPECT_TRUE(fichier.open(QIODevice::ReadOnly)) << nom.toStdString();
    return fichier.readAll();
}

TEST(CorpusTrames, VectorFiles) {
    QByteArray toutes;
    for (const TypeVecteurTrame& vecteur : VecteursTrames()) {
        SCOPED_TRACE(vecteur.Nom);
        EXPECT_EQ(Lire(QString::fromLatin1(vecteur.Nom) + QStringLiteral(".bin")).toHex(), vecteur.Trame.toHex());
        if (vecteur.Format == FT_Clair) toutes += vecteur.Trame;
    }
    EXPECT_EQ(Lire(QStringLiteral("deux_trames.bin")).toHex(), toutes.toHex());
}

}  // namespace
