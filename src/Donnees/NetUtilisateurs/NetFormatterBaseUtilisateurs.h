#pragma once
// The current user-base stream format: the network-database stream under its
// own signature (341) and format version (5), which refuses a stream written
// for another application.

#include "Donnees/NetFormat/NetDatabaseFormatter.h"

ORVO_CHAINE_RESSOURCE(NetBaseUtilisateurs, MauvaisNomProduit, u"Fichier profils avec mauvais nom de produit")

class TNetFormatterBaseUtilisateurs : public TNetDatabaseFormatter {
    ORVO_CLASSE(TNetFormatterBaseUtilisateurs, TNetDatabaseFormatter)

public:
    using TNetDatabaseFormatter::TNetDatabaseFormatter;

    // The class object of the format.
    static const TClasseNetFormatter& ClasseFormat();

    // The header as the network-database format reads it; then the
    // application name it records must be the base's own (case aside), else
    // EExceptionLectureStream. Over another formatter (no base) the name is
    // not checked.
    void LireEnteteFichier(Ref<IResultat>& resultat) override;
};
