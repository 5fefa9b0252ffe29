/*
 * Reads a whole stream as text and writes a file whole. Both reading classes share
 * LireContenuTexte: it rewinds the stream, reads every byte, lets DetecterEncodage choose the
 * encoding, and decodes what follows the mark. A resource is copied into memory when it is built,
 * so it is read the same way as a file.
 */
#include "Objets/Outils/FichierTexte.h"

#include "Plateforme/Rtl/Format.h"

#include <QByteArray>
#include <QFile>

qint64 LireContenuTexte(TStream& flux, QString& contenu, TEncodage encodageParDefaut, TEncodage& encodageEffectif) {
    // Rewinds first, so a stream left elsewhere is still read from its start.
    flux.SetPosition(0);
    const qint64 taille = flux.Size();
    QByteArray octets(taille, Qt::Uninitialized);
    flux.ReadBuffer(octets.data(), taille);
    LibererEncodage(encodageEffectif);
    // The answer is the length of the byte-order mark, used as the offset that keeps the mark out
    // of the text.
    const int marque = DetecterEncodage(octets, encodageEffectif, encodageParDefaut);
    contenu = encodageEffectif.GetString(QByteArrayView(octets).sliced(marque));
    return taille;
}

// ---- TFichierTexte

qint64 TFichierTexte::LireContenu(QString& contenu, TEncodage encodageParDefaut) {
    // This overload uses a local encoding for the one found and drops it afterwards.
    TEncodage effectif;
    return LireContenu(contenu, encodageParDefaut, effectif);
}

qint64 TFichierTexte::LireContenu(QString& contenu, TEncodage encodageParDefaut, TEncodage& encodageEffectif) {
    return LireContenuTexte(*this, contenu, encodageParDefaut, encodageEffectif);
}

qint64 TFichierTexte::EcrireContenu(const QString& contenu, TEncodage encodage) {
    // Truncates before writing, so a shorter new content leaves no tail of the old one.
    SetSize(0);
    SetPosition(0);
    if (contenu.isEmpty()) return 0;
    const QByteArray octets = encodage.GetPreamble() + encodage.GetBytes(contenu);
    WriteBuffer(octets.constData(), octets.size());
    // The count includes the mark.
    return octets.size();
}

// ---- TRessourceTexte

TRessourceTexte::TRessourceTexte(const QString& chemin) {
    QFile ressource(chemin);
    // Only paths starting with ':' are accepted, so a file on disk is refused even if it exists.
    if (!chemin.startsWith(u':') || !ressource.open(QIODevice::ReadOnly))
        throw EResNotFound(Format(QStringLiteral("Ressource %s introuvable"), {chemin}));
    const QByteArray octets = ressource.readAll();
    WriteBuffer(octets.constData(), octets.size());
    // Rewinds after the copy so that the stream starts at its beginning.
    SetPosition(0);
}

qint64 TRessourceTexte::LireContenu(QString& contenu, TEncodage encodageParDefaut) {
    TEncodage effectif;
    return LireContenu(contenu, encodageParDefaut, effectif);
}

qint64 TRessourceTexte::LireContenu(QString& contenu, TEncodage encodageParDefaut, TEncodage& encodageEffectif) {
    return LireContenuTexte(*this, contenu, encodageParDefaut, encodageEffectif);
}
