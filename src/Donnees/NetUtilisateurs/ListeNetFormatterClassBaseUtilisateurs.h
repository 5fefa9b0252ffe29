#pragma once
// The format registry of the user base: it writes the current format and
// reads the current one first, then the old one (which takes every stream
// not signed 341, an empty one included).

#include "Donnees/NetFormat/ListeNetFormatterClass.h"

class TListeNetFormatterClassBaseUtilisateurs : public TListeNetFormatterClass {
    ORVO_CLASSE(TListeNetFormatterClassBaseUtilisateurs, TListeNetFormatterClass)

protected:
    void DeclarerClasses(TNetFormatterClass& classeEcriture, QList<TNetFormatterClass>& classesLecture) override;
};
