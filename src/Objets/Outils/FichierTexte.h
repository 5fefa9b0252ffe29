#pragma once
// Whole-text reading of files and resources, the encoding taken from a
// leading byte-order mark or else from the caller's default, and whole-text
// writing of files with the encoding's mark.

#include "Objets/Outils/Encodage.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include <QString>

// Reads the whole stream from its start as text; answers its size in bytes.
qint64 LireContenuTexte(TStream& flux, QString& contenu, TEncodage encodageParDefaut, TEncodage& encodageEffectif);

class TFichierTexte : public TFileStream {
    ORVO_CLASSE(TFichierTexte, TFileStream)
public:
    using TFileStream::TFileStream;

    // The file's text and its size in bytes (0 and no text for an empty file).
    qint64 LireContenu(QString& contenu, TEncodage encodageParDefaut);
    qint64 LireContenu(QString& contenu, TEncodage encodageParDefaut, TEncodage& encodageEffectif);
    // Replaces the file's content by the encoding's mark and the text, and
    // answers the bytes written; an empty text leaves an empty file, without
    // mark.
    qint64 EcrireContenu(const QString& contenu, TEncodage encodage);
};

// A resource of the program's resources (a Qt resource path, ":/..."), read
// whole when created; EResNotFound when there is none.
class TRessourceTexte : public TMemoryStream {
    ORVO_CLASSE(TRessourceTexte, TMemoryStream)
public:
    explicit TRessourceTexte(const QString& chemin);

    qint64 LireContenu(QString& contenu, TEncodage encodageParDefaut);
    qint64 LireContenu(QString& contenu, TEncodage encodageParDefaut, TEncodage& encodageEffectif);
};
