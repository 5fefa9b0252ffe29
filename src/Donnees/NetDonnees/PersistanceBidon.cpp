/*
 * Gives a table with no network table a persistence. Creer writes a new ident into the record,
 * creates it and rereads it, and on refusal lowers the ident counter by one before raising.
 * Modifier and Supprimer raise a typed exception when the table refuses.
 */
#include "Donnees/NetDonnees/PersistanceBidon.h"

#include "Donnees/XiClientServeur/CleCardinal.h"
#include "Donnees/XiClientServeur/ExceptionsXiCS.h"
#include "Donnees/Tables/ExceptionsXi.h"

quint32 TPersistanceBidonPourIdentsAuto::Creer(void* donnees) {
    const TInfoChamp* champIdent = FTable.ChampIdent();
    if (champIdent) EcrireCardinal(donnees, *champIdent, FTable.NouvelIdent());
    const quint32 numero = FTable.Creer(donnees);
    if (numero == 0) {
        // Takes back the ident that NouvelIdent consumed, so a refused creation leaves no gap.
        if (champIdent) FTable.FixerCompteurIdents(FTable.CompteurIdents() - 1);
        throw EExceptionCreationImpossible(FTable);
    }
    FTable.Lire(numero, donnees);
    return numero;
}

void TPersistanceBidonPourIdentsAuto::Modifier(quint32 numero, void* donnees) {
    if (!FTable.Modifier(numero, donnees)) throw EExceptionModificationImpossible();
    FTable.Lire(numero, donnees);
}

void TPersistanceBidonPourIdentsAuto::Supprimer(quint32 numero) {
    if (!FTable.Supprimer(numero)) throw EExceptionArticleInexistant(&FTable, numero);
}
