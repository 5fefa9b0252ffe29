/*
 * Each Ajouter method creates the table entries and also marks the pre-filter, and Effacer clears
 * both. Contient asks PreFiltre, four flag lookups, before VerifierPrivilegeExact, which walks the
 * FParPrivilege index from the list's first address entry. ListesInterdites reads the application
 * prohibitions by walking the whole table.
 */
#include "Communication/ControleAcces/PrivilegesIP.h"

#include "Objets/Outils/Comparaisons.h"

#include <algorithm>

namespace {

using TPrivilege = TypeBlackListageCSPrivilegeIP;

quint32 Valeur(const TPrivilege& p) { return p.IP_1 << 24 | p.IP_2 << 16 | p.IP_3 << 8 | p.IP_4; }
quint32 Valeur(const TypeOctetsIP& o) { return quint32(o[0]) << 24 | quint32(o[1]) << 16 | quint32(o[2]) << 8 | o[3]; }

// Within a list, the entries with Interdiction 1 and Debut set form one run sorted by address, and
// that run is what the exact check walks.
qint32 ComparerParPrivilege(const void*, const void* a, const void* b, qint32) {
    const auto& p = *static_cast<const TPrivilege*>(a);
    const auto& q = *static_cast<const TPrivilege*>(b);
    if (const qint32 r = ComparerValeurs(p.Privilege, q.Privilege)) return r;
    if (const qint32 r = ComparerValeurs(p.Interdiction, q.Interdiction)) return r;
    if (const qint32 r = ComparerValeurs(p.Debut, q.Debut)) return r;
    return ComparerValeurs(Valeur(p), Valeur(q));
}

TPrivilege Entree(const TypeOctetsIP& adresse, quint32 liste) {
    TPrivilege entree;
    entree.IP_1 = adresse[0];
    entree.IP_2 = adresse[1];
    entree.IP_3 = adresse[2];
    entree.IP_4 = adresse[3];
    entree.Privilege = liste;
    entree.Interdiction = 1;
    return entree;
}

}  // namespace

TXiBlackListageCSPrivilegeIP::TXiBlackListageCSPrivilegeIP() {
    FParPrivilege = CreerIndex(TFonctionComparaison{&ComparerParPrivilege, nullptr}, DeclModeIndex(false));
}

TPrivilegesIP::TPrivilegesIP() = default;

void TPrivilegesIP::Marquer(int position, int de, int a, quint32 liste) {
    // A list number past the pre-filter's last slot marks nothing.
    if (liste >= kNombreParametresSecurite) return;
    for (int octet = de; octet <= a; ++octet) FTableHashCodingIP[size_t(position)][size_t(octet)][liste] = true;
}

void TPrivilegesIP::AjouterAdresse(const TypeOctetsIP& adresse, quint32 liste) {
    TPrivilege entree = Entree(adresse, liste);
    entree.Debut = entree.Fin = true;
    FTable.Creer(entree);
    for (int position = 0; position < 4; ++position) Marquer(position, adresse[position], adresse[position], liste);
}

void TPrivilegesIP::AjouterPlage(const TypeOctetsIP& a, const TypeOctetsIP& b, quint32 liste) {
    const bool ordonnes = Valeur(a) <= Valeur(b);
    const TypeOctetsIP& debut = ordonnes ? a : b;
    const TypeOctetsIP& fin = ordonnes ? b : a;
    TPrivilege derniere = Entree(fin, liste);
    derniere.Fin = true;
    derniere.Interdiction = 0;
    TPrivilege premiere = Entree(debut, liste);
    premiere.Debut = true;
    // The last entry is created first so that the first entry can carry its number; Interdiction 0
    // keeps the last entry out of the exact check's run.
    premiere.NumeroFinIntervalle = FTable.Creer(derniere);
    FTable.Creer(premiere);
    int position = 0;
    for (; position < 4 && debut[position] == fin[position]; ++position)
        Marquer(position, debut[position], debut[position], liste);
    if (position < 4) Marquer(position, debut[position], fin[position], liste);
    for (++position; position < 4; ++position) Marquer(position, 0, 255, liste);
}

void TPrivilegesIP::AjouterInterdictionApplication(quint32 liste, quint32 genreInterdit) {
    TPrivilege entree;
    entree.Privilege = liste;
    entree.Interdiction = genreInterdit;
    FTable.Creer(entree);
}

void TPrivilegesIP::Effacer() {
    FTableHashCodingIP = {};
    FTable.Vider();
}

bool TPrivilegesIP::PreFiltre(const TypeOctetsIP& adresse, quint32 liste) const {
    if (liste >= kNombreParametresSecurite) return false;
    for (size_t position = 0; position < 4; ++position)
        if (!FTableHashCodingIP[position][adresse[position]][liste]) return false;
    return true;
}

bool TPrivilegesIP::VerifierPrivilegeExact(const TypeOctetsIP& adresse, quint32 liste) {
    // The single addresses and first addresses of ranges of the list, up to
    // the address: an equal one holds it, an earlier range may reach it.
    TPrivilege cle = Entree(TypeOctetsIP{}, liste);
    cle.Debut = true;
    bool trouve = false;
    TIndexComparaison_& index = *FTable.FParPrivilege;
    // The key has address 0 and Debut set, so it ranks at or before every entry of the list's run,
    // and the walk starts at the run's first entry.
    const qint32 premier = index.RangCle(&cle, 0, trouve);
    const quint32 valeur = Valeur(adresse);
    for (qint32 rang = premier; rang <= index.NombreArticles(); ++rang) {
        const TPrivilege& entree = FTable.Donnees(index.NumeroAuRang(rang));
        // Since the run is sorted by address, the first entry above the address ends the search.
        if (entree.Privilege != liste || entree.Interdiction != 1 || !entree.Debut || Valeur(entree) > valeur) break;
        if (Valeur(entree) == valeur) return true;
        if (entree.NumeroFinIntervalle != 0 && FTable.Existe(entree.NumeroFinIntervalle) &&
            valeur <= Valeur(FTable.Donnees(entree.NumeroFinIntervalle)))
            return true;
    }
    return false;
}

QList<quint32> TPrivilegesIP::ListesInterdites(quint32 genreInterdit) const {
    QList<quint32> listes;
    for (quint32 numero : FTable.ListeNumeros()) {
        const TPrivilege& entree = FTable.Donnees(numero);
        // Range last entries carry Fin and single addresses carry Debut, so only prohibitions
        // match; a prohibition added twice is listed twice.
        if (!entree.Debut && !entree.Fin && entree.Interdiction == genreInterdit && Valeur(entree) == 0)
            listes.append(entree.Privilege);
    }
    return listes;
}
