#pragma once
// A transactional base stored as one file, its parameters file, which also
// holds every table and the command journal.

#include "Donnees/NetBase/NetBaseTrans.h"
#include "Donnees/NetBase/NetXiTrans.h"

class TNetBaseMonoFichier : public TNetBaseTrans {
    ORVO_CLASSE(TNetBaseMonoFichier, TNetBaseTrans)

public:
    using TNetBaseTrans::TNetBaseTrans;

    QString NomFichierBase() { return FichierParametres().GetChemin(); }
    // In the parameters file.
    template <class T>
    T* AjouterNetXi(Possede<T> table) {
        T* t = table.get();
        AjouterFichier(QString(), Possede<TCustomNetDonnee>(table.release()));
        return t;
    }
    // A net table in the base's one file (TNetBase::CreerNetXi).
    TNetXi* CreerNetXiMonoFichier(TFabriqueNetXi fabrique, const std::type_info& classeTable,
                                  const TypeVersion& versionMinimale, const QString& nom) {
        return CreerNetXi(fabrique, classeTable, versionMinimale, NomFichierBase(), nom);
    }
};
