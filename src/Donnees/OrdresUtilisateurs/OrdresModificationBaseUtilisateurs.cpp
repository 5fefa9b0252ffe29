/*
 * Serializes and applies the user-base change orders. The common class writes the kind and the
 * ident, then lets each record class write or read its article. On arrival, Traiter calls
 * Appliquer, which finds the record table through the service's net base and runs the change
 * between the net table's before and after hooks. It notifies the registry of that kind only when
 * the table reports success. The readers in the anonymous namespace turn bad values into formatter
 * read failures, which later steps check with LectureReussie.
 */
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"

#include "Donnees/OrdresUtilisateurs/GestionNetBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include <QtEndian>

namespace {

// An enumeration written as an Integer: a value beyond its range fails the
// read rather than being narrowed into another value.
template <class E>
E LireEnumeration(IFormatter* formatter) {
    qint32 valeur = 0;
    // A failed Integer read gives the enumeration's zero value.
    if (formatter->ReadInteger(valeur) < 0) return E{};
    // The range runs from 0 to the value count minus one: TypeGenreModif has three values, so 3 or
    // -1 is refused.
    if (valeur < 0 || valeur >= NombreValeursEnum<E>()) formatter->RefuserValeurHorsEtendue();
    return E(valeur);
}

// These readers start from an empty, false or zero value and leave failure checks to
// LectureReussie.
QString LireTexte(IFormatter* formatter) {
    QString texte;
    formatter->ReadString(texte);
    return texte;
}

bool LireBooleen(IFormatter* formatter) {
    bool valeur = false;
    formatter->ReadBoolean(valeur);
    return valeur;
}

quint32 LireCardinal(IFormatter* formatter) {
    quint32 valeur = 0;
    formatter->ReadCardinal(valeur);
    return valeur;
}

// A scrambled value from its hexadecimal text; a text that is not one fails
// the read.
template <class T>
T LireHexa(IFormatter* formatter, T (*convertir)(const QString&)) {
    const QString texte = LireTexte(formatter);
    // No conversion is tried on a text that failed to read.
    if (!LectureReussie(formatter)) return T{};
    try {
        return convertir(texte);
    } catch (const EConvertError&) {
        // Only a conversion error becomes a refused value; any other exception passes through.
        formatter->RefuserValeurLue();
    }
    return T{};
}

// The ident of an article of the local table, 0 without table or article.
quint32 IdentLocal(TXiClientServeur_* table, quint32 numero) { return table ? table->IdentDepuisNumero(numero) : 0; }
// The reverse lookup, used when reading; gives 0 without a table.
quint32 NumeroLocal(TXiClientServeur_* table, quint32 ident) { return table ? table->NumeroDepuisIdent(ident) : 0; }

// The IPv4 socket address as it lies in memory: family, port, address.
constexpr qsizetype kPositionPort = 2;
// So the family sits at bytes 0 and 1, the port at bytes 2 and 3, and the IPv4 address at bytes 4
// to 7.
constexpr qsizetype kPositionAdresse = 4;

}  // namespace

// ---- the common part

void TOrdreModificationBaseUtilisateurs::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The order's own part comes first, then the kind as a plain Integer.
    TCommandeReseau::SerialiserRequete(formatter, format);
    formatter->WriteInteger(qint32(FGenre));
    formatter->WriteCardinal(FIdent);
    // A deletion carries no record; its ident is enough.
    if (FGenre != GM_Suppression) EcrireArticle(formatter);
}

void TOrdreModificationBaseUtilisateurs::DeserialiserRequete(IFormatter* formatter,
                                                             TCustomFormatSerialisation& format) {
    TCommandeReseau::DeserialiserRequete(formatter, format);
    // Nothing more is read once the order's own part has failed.
    if (!LectureReussie(formatter)) return;
    FGenre = LireEnumeration<TypeGenreModif>(formatter);
    FIdent = LireCardinal(formatter);
    // Mirrors the write: the record is read only when the kind was read and is not a deletion.
    if (LectureReussie(formatter) && FGenre != GM_Suppression) LireArticle(formatter);
}

template <class TTable, class TArticle>
void TOrdreModificationBaseUtilisateurs::Appliquer(const QString& nomNetTable, TArticle& article,
                                                   quint32 identCreation,
                                                   void (*notifier)(TTable*, TypeGenreModif, quint32)) {
    const Ref<IGestionNetBaseUtilisateurs> service = GetGestionNetBaseUtilisateurs();
    TNetBase* base = service ? service->NetBase() : nullptr;
    // Each step may find nothing: no service, no base, no net data of that name, one that is not a
    // TNetXi, or a table of another type. In each of these cases the change is dropped silently.
    auto* netTable = base ? dynamic_cast<TNetXi*>(base->GetNetDonnee(nomNetTable)) : nullptr;
    auto* table = netTable ? dynamic_cast<TTable*>(netTable->Table()) : nullptr;
    if (!table) return;

    // A creation has no number yet; for the other kinds, an unknown ident gives 0, which the
    // switch below skips.
    quint32 numero = FGenre == GM_Creation ? 0 : table->NumeroDepuisIdent(FIdent);
    // The hook gets no article for a deletion.
    netTable->PrevenirAvantModification(GenreOperation(), numero, FGenre == GM_Suppression ? nullptr : &article);
    switch (FGenre) {
    case GM_Creation:
        numero = table->Creer(&article);
        // A later creation here must not take the ident that came in.
        if (numero > 0) table->DepasserIdent(article.Ident);
        // Creations are notified with identCreation, not FIdent; each record class chooses which
        // ident that is.
        if (numero > 0) notifier(table, GM_Creation, identCreation);
        break;
    case GM_Modification:
        // A change the table refuses is not notified.
        if (numero > 0 && table->Modifier(numero, &article)) notifier(table, GM_Modification, FIdent);
        break;
    case GM_Suppression:
        if (numero > 0 && table->Supprimer(numero)) notifier(table, GM_Suppression, FIdent);
        break;
    }
    // The after hook runs whenever a table was found, whether or not the change was refused; on a
    // creation it gets the number Creer returned.
    netTable->PrevenirApresModification(GenreOperation(), numero);
}

// ---- users

Ref<IResultat> TOrdreModificationUtilisateur::Traiter() {
    // A user creation is notified with the order's ident.
    Appliquer<TXiUtilisateur>(QStringLiteral("Utilisateur"), FArticle, GetIdent(), &NotifierChangementUtilisateurs);
    return nullptr;
}

void TOrdreModificationUtilisateur::EcrireArticle(IFormatter* formatter) {
    formatter->WriteCardinal(FArticle.Ident);
    formatter->WriteString(FArticle.NomUtilisateur);
    // The login and the password travel as the hexadecimal of their scrambled form and are read
    // back through LireHexa.
    formatter->WriteString(LoginCrypteEnHexa(FArticle.LoginUtilisateur));
    formatter->WriteString(MotDePasseCrypteEnHexa(FArticle.MotDePasse));
    formatter->WriteBoolean(FArticle.MDPModifiable);
    formatter->WriteBoolean(FArticle.AdminPotentiel);
    // Written as an Integer and read through LireEnumeration, so an out-of-range kind fails the
    // read.
    formatter->WriteInteger(qint32(FArticle.GenreUtilisateur));
    formatter->WriteString(FArticle.Email);
    formatter->WriteString(FArticle.IdentifiantLDAP);
}

void TOrdreModificationUtilisateur::LireArticle(IFormatter* formatter) {
    FArticle.Ident = LireCardinal(formatter);
    FArticle.NomUtilisateur = LireTexte(formatter);
    FArticle.LoginUtilisateur = LireHexa(formatter, &HexaEnLoginCrypte);
    FArticle.MotDePasse = LireHexa(formatter, &HexaEnMotDePasseCrypte);
    FArticle.MDPModifiable = LireBooleen(formatter);
    FArticle.AdminPotentiel = LireBooleen(formatter);
    FArticle.GenreUtilisateur = LireEnumeration<TypeGenreUtilisateur>(formatter);
    FArticle.Email = LireTexte(formatter);
    FArticle.IdentifiantLDAP = LireTexte(formatter);
}

// ---- user groups

Ref<IResultat> TOrdreModificationGroupeUtilisateurs::Traiter() {
    // Unlike the other kinds, a group creation is notified with the ident inside the record.
    Appliquer<TXiGroupeUtilisateurs>(QStringLiteral("GroupeUtilisateurs"), FArticle, FArticle.Ident,
                                     &NotifierChangementGroupesUtilisateurs);
    return nullptr;
}

void TOrdreModificationGroupeUtilisateurs::EcrireArticle(IFormatter* formatter) {
    formatter->WriteCardinal(FArticle.Ident);
    formatter->WriteString(FArticle.Nom);
    formatter->WriteInteger(qint32(FArticle.Autorisations));
    // The rights go through the formatter's generic QByteArray write, matched by Read in
    // LireArticle.
    formatter->Write(&FArticle.Droits, TypeInfo<QByteArray>());
    formatter->WriteBoolean(FArticle.DeconnexionAuto);
    formatter->WriteCardinal(FArticle.DelaiDeconnexion);
}

void TOrdreModificationGroupeUtilisateurs::LireArticle(IFormatter* formatter) {
    FArticle.Ident = LireCardinal(formatter);
    FArticle.Nom = LireTexte(formatter);
    FArticle.Autorisations = LireEnumeration<TypeGenreAutorisation>(formatter);
    formatter->Read(&FArticle.Droits, TypeInfo<QByteArray>());  // its count bounded by the bytes left
    FArticle.DeconnexionAuto = LireBooleen(formatter);
    FArticle.DelaiDeconnexion = LireCardinal(formatter);
}

// ---- assignments

Ref<IResultat> TOrdreModificationAffectationUtilisateur::Traiter() {
    Appliquer<TXiAffectationUtilisateur>(QStringLiteral("AffectationUtilisateur"), FArticle, GetIdent(),
                                         &NotifierChangementAffectationsUtilisateurs);
    return nullptr;
}

void TOrdreModificationAffectationUtilisateur::EcrireArticle(IFormatter* formatter) {
    formatter->WriteCardinal(FArticle.Ident);
    // References leave as idents, since numbers are local to each side's table; each is 0 when the
    // local table or article is missing.
    formatter->WriteCardinal(IdentLocal(GetTableProfilsServeurs(), FArticle.NumeroProfilServeur));
    formatter->WriteCardinal(IdentLocal(GetTableGroupesUtilisateurs(), FArticle.NumeroGroupeUtilisateurs));
    formatter->WriteCardinal(IdentLocal(GetTableUtilisateurs(), FArticle.NumeroUtilisateur));
}

void TOrdreModificationAffectationUtilisateur::LireArticle(IFormatter* formatter) {
    FArticle.Ident = LireCardinal(formatter);
    const quint32 profil = LireCardinal(formatter);
    const quint32 groupe = LireCardinal(formatter);
    const quint32 utilisateur = LireCardinal(formatter);
    // After a failed read, the article's numbers are left as they were.
    if (!LectureReussie(formatter)) return;
    // Translated into this side's numbers; an ident the receiver lacks gives 0.
    FArticle.NumeroProfilServeur = NumeroLocal(GetTableProfilsServeurs(), profil);
    FArticle.NumeroGroupeUtilisateurs = NumeroLocal(GetTableGroupesUtilisateurs(), groupe);
    FArticle.NumeroUtilisateur = NumeroLocal(GetTableUtilisateurs(), utilisateur);
}

// ---- server profiles

Ref<IResultat> TOrdreModificationProfilServeur::Traiter() {
    Appliquer<TXiProfilServeur>(QStringLiteral("ProfilServeur"), FArticle, GetIdent(),
                                &NotifierChangementProfilsServeurs);
    return nullptr;
}

void TOrdreModificationProfilServeur::EcrireArticle(IFormatter* formatter) {
    formatter->WriteCardinal(FArticle.Ident);
    formatter->WriteString(FArticle.Nom);
    formatter->WriteString(FArticle.PortTcpEcoute);
    formatter->WriteString(FArticle.BaseAssociee);
    formatter->WriteString(FArticle.PosteHote);
    // The address is taken as a little-endian Int32 from bytes 4 to 7 of the stored socket
    // address; the port is taken as a little-endian Word from bytes 2 and 3.
    formatter->WriteInteger(qFromLittleEndian<qint32>(FArticle.AdresseHote + kPositionAdresse));
    formatter->WriteWord(qFromLittleEndian<quint16>(FArticle.AdresseHote + kPositionPort));
    formatter->WriteBoolean(FArticle.Charge);
    formatter->WriteBoolean(FArticle.EnService);
    formatter->WriteBoolean(FArticle.Iconifier);
    formatter->WriteBoolean(FArticle.DemarrerEnService);
    formatter->WriteDateTime(FArticle.HeureActivation);
}

void TOrdreModificationProfilServeur::LireArticle(IFormatter* formatter) {
    FArticle.Ident = LireCardinal(formatter);
    FArticle.Nom = LireTexte(formatter);
    FArticle.PortTcpEcoute = LireTexte(formatter);
    FArticle.BaseAssociee = LireTexte(formatter);
    FArticle.PosteHote = LireTexte(formatter);
    qint32 adresse = 0;
    quint16 port = 0;
    formatter->ReadInteger(adresse);
    formatter->ReadWord(port);
    // Stored back at the same offsets in the same byte order; bytes 0 and 1 keep whatever family
    // they held.
    qToLittleEndian(adresse, FArticle.AdresseHote + kPositionAdresse);
    qToLittleEndian(port, FArticle.AdresseHote + kPositionPort);
    FArticle.Charge = LireBooleen(formatter);
    FArticle.EnService = LireBooleen(formatter);
    FArticle.Iconifier = LireBooleen(formatter);
    FArticle.DemarrerEnService = LireBooleen(formatter);
    formatter->ReadDateTime(FArticle.HeureActivation);
}

// Registers the class information of all four change orders.
void DeclarerOrdresModificationBaseUtilisateurs() {
    TOrdreModificationUtilisateur::DeclarerMetaInfoClasse();
    TOrdreModificationGroupeUtilisateurs::DeclarerMetaInfoClasse();
    TOrdreModificationAffectationUtilisateur::DeclarerMetaInfoClasse();
    TOrdreModificationProfilServeur::DeclarerMetaInfoClasse();
}
