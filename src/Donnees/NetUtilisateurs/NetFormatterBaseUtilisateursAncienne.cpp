/*
 * Reads the old user-base stream, which has no header of its own. It holds four tables in a fixed
 * order (profiles, users, groups, assignments); each has a version, a record count and an ident
 * counter, then fixed-size packed records, then an end marker. Each LireNetDonnee call reads the
 * next table, tracked by FTablesLues, and hands back that table's net datum. It fills the record
 * tables only when the base is a user base; otherwise it just consumes the bytes. FVersionProfils
 * carries the profile version over to the user and group tables, where it decides their layout.
 */
#include "Donnees/NetUtilisateurs/NetFormatterBaseUtilisateursAncienne.h"

#include "Donnees/NetUtilisateurs/EnregistrementsAnciensUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <cstring>
#include <type_traits>

namespace {
class TClasseNetFormatterBaseUtilisateursAncienne final
    : public TClasseNetFormatterDe<TNetFormatterBaseUtilisateursAncienne, TClasseNetFormatter> {
public:
    // Any signature but 341 is accepted, so an empty or unsigned stream falls to this format.
    bool AccepteFichier(quint16 signature, const QString&, IFormatter*) const override { return signature != 341; }
    quint8 VersionFormat() const override { return 5; }
};

// Checked by LireFin after each table: profiles and assignments end with 555, users and groups
// with 666.
constexpr quint32 kFinProfils = 555;
constexpr quint32 kFinUtilisateurs = 666;
constexpr quint32 kFinGroupes = 666;
constexpr quint32 kFinAffectations = 555;

TypeVersion VersionEnregistrement(quint32 version) {
    return TypeVersion::Creer({1, 0, 0, quint8(qMin<quint32>(version, 255))}, QString());
}

// The profile of an old record. The record's members are copied before use:
// the packing may misalign them.
template <class R>
void RemplirProfil(const R& enregistrement, TypeProfilServeur& profil) {
    const auto nom = enregistrement.Nom;
    const auto base = enregistrement.BaseAssociee;
    const auto poste = enregistrement.PosteHote;
    const auto port = enregistrement.PortTcpEcoute;
    profil.Ident = enregistrement.Ident;
    profil.Nom = nom.TexteBorne();
    // The port is a number in some layouts and a bounded string in others. The constexpr test
    // picks the conversion by the copied member's type, so port 8080 becomes "8080".
    if constexpr (std::is_same_v<std::remove_const_t<decltype(port)>, quint16>)
        profil.PortTcpEcoute = QString::number(port);
    else
        profil.PortTcpEcoute = port.TexteBorne();
    profil.BaseAssociee = base.TexteBorne();
    profil.PosteHote = poste.TexteBorne();
    // The address bytes are copied raw, as many as the profile holds.
    std::memcpy(profil.AdresseHote, enregistrement.AdresseHote, sizeof(profil.AdresseHote));
    profil.Iconifier = enregistrement.Iconifier != 0;
    profil.DemarrerEnService = enregistrement.DemarrerEnService != 0;
}

// What the user records of every version give.
struct TypeUtilisateurLu {
    quint32 Ident = 0;
    QString Nom;
    TypeLoginCrypte Login;
    TypeMotDePasseCrypte MotDePasse;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
};

// Versions 1, 2 and 7: a 3-character code is the login; the codes "ENT" and
// "SSO", exactly so, keep their password's case.
template <class R>
TypeUtilisateurLu UtilisateurAvecCode(const R& enregistrement) {
    const auto nom = enregistrement.Nom;
    const auto code = enregistrement.Code.TexteBorne();
    const bool brut = code == QLatin1String("ENT") || code == QLatin1String("SSO");
    TypeUtilisateurLu lu;
    lu.Ident = enregistrement.Ident;
    lu.Nom = nom.TexteBorne();
    // The 3-character code itself becomes the scrambled login.
    lu.Login = ChaineEnLoginCrypte(code);
    lu.MotDePasse = MotDePasseCrypteDepuisAncien(enregistrement.MotDePasse, sizeof(enregistrement.MotDePasse), brut);
    lu.MDPModifiable = enregistrement.MDPModifiable != 0;
    lu.AdminPotentiel = enregistrement.AdminPotentiel != 0;
    return lu;
}

// The articles of a table read, created in their order. One without ident
// (an old record read as a new article's defaults) gets a fresh one, as a
// new article does, past every ident of the table: the current format
// carries no article of ident 0.
template <class T>
void CreerAvecIdents(TXiClientServeur<T>& table, QList<T>& articles) {
    // A first pass raises the table's ident counter past every ident read, before any fresh ident
    // is handed out. For idents 0, 5 and 3, the article with 0 gets an ident beyond 5, so it
    // cannot collide with a later article in the list.
    for (const T& article : std::as_const(articles)) table.DepasserIdent(article.Ident);
    for (T& article : articles) {
        // The fresh ident is written back into the list's article before it is created.
        if (article.Ident == 0) article.Ident = table.NouvelIdent();
        table.Creer(article);
    }
}

// Only exact upper-case matches give a special genre; any other login is standard.
TypeGenreUtilisateur GenreDepuisLogin(const QString& login) {
    if (login == QLatin1String("SPR")) return GU_SuperUtilisateur;
    if (login == QLatin1String("INV")) return GU_Invite;
    if (login == QLatin1String("ENT")) return GU_ENT;
    if (login == QLatin1String("SSO")) return GU_SSO;
    return GU_Standard;
}

// What the group records of every version give; the rights byte as written.
struct TypeGroupeLu {
    quint32 Ident = 0;
    QString Nom;
    quint8 Autorisations = 0;
    QByteArray Droits;
    bool DeconnexionAuto = false;
    // Used for layouts that carry no auto-disconnect fields.
    quint32 DelaiDeconnexion = 900;
};

template <class R>
TypeGroupeLu GroupeDepuis(const R& enregistrement) {
    const auto nom = enregistrement.Nom;
    TypeGroupeLu lu;
    lu.Ident = enregistrement.Ident;
    lu.Nom = nom.TexteBorne();
    lu.Autorisations = enregistrement.Autorisations;
    // The rights are copied as raw bytes, the whole array of the record's layout.
    lu.Droits = QByteArray(reinterpret_cast<const char*>(enregistrement.Droits), sizeof(enregistrement.Droits));
    // Only layouts with a DelaiDeconnexion member supply these fields; the others keep false and
    // 900.
    if constexpr (requires { enregistrement.DelaiDeconnexion; }) {
        lu.DeconnexionAuto = enregistrement.DeconnexionAuto != 0;
        lu.DelaiDeconnexion = enregistrement.DelaiDeconnexion;
    }
    return lu;
}
}  // namespace

const TClasseNetFormatter& TNetFormatterBaseUtilisateursAncienne::ClasseFormat() {
    static const TClasseNetFormatterBaseUtilisateursAncienne classe;
    return classe;
}

void TNetFormatterBaseUtilisateursAncienne::LireEnteteFichier(Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    // Resetting the position and the profile version lets the same formatter read a new stream
    // from its profiles. FVersionEntete keeps the base's current version, against which groups are
    // later converted.
    FTablesLues = 0;
    FVersionProfils = 0;
    IBaseNetFichier* base = BaseFichier();
    FVersionEntete = base ? base->VersionCourante() : TypeVersion();
    // During an agglomerated-stream read, the base is told that the file's version is 1.0.0.0.
    if (base && ContientEtat(base->Etat(), ENB_LectureFluxAgglomere))
        base->SurVersionFichierLue(TypeVersion::Creer({1, 0, 0, 0}, QString()));
}

qint32 TNetFormatterBaseUtilisateursAncienne::LireVersion(TypeVersion& version, quint8& versionFormat) {
    versionFormat = Classe().VersionFormat();
    version = TypeVersion::Creer({1, 0, 0, 0}, QString());
    return 1;
}

void TNetFormatterBaseUtilisateursAncienne::LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    donnee = nullptr;
    IBaseNetFichier* base = BaseFichier();
    // tables is null when the base is not a user base, and the readers then only consume records.
    // TNetBaseUtilisateurs returns no converter, so with that base nothing is converted.
    Ref<IBaseNetUtilisateurs> utilisateurs = Supports<IBaseNetUtilisateurs>(base);
    TBaseXiUtilisateurs* tables = utilisateurs ? &utilisateurs->BaseUtilisateurs() : nullptr;
    IConvertisseurEnregistrementsUtilisateurs* convertisseur =
        utilisateurs ? utilisateurs->ConvertisseurEnregistrements() : nullptr;
    const QString noms[kNombreTables] = {NomsTablesUtilisateurs::kProfils, NomsTablesUtilisateurs::kUtilisateurs,
                                         NomsTablesUtilisateurs::kGroupes, NomsTablesUtilisateurs::kAffectations};
    // One table per call, in fixed order. From the fifth call on, nothing is read and the datum
    // stays null.
    switch (FTablesLues) {
    case 0: LireProfils(tables, convertisseur); break;
    case 1: LireUtilisateurs(tables); break;
    case 2: LireGroupes(tables, convertisseur); break;
    case 3: LireAffectations(tables); break;
    default: return;
    }
    // The datum is looked up by the name of the table just read, before the position moves on.
    if (base) donnee = base->GetNetDonnee(noms[FTablesLues]);
    ++FTablesLues;
}

// ---- the framing of a table

TNetFormatterBaseUtilisateursAncienne::TypeEnteteTable TNetFormatterBaseUtilisateursAncienne::LireEnteteTable() {
    TypeEnteteTable entete;
    // The frame is a Cardinal version, a LongInt count and a Cardinal ident counter, in that
    // order.
    ReadCardinal(entete.Version);
    ReadLongInt(entete.Nombre);
    ReadCardinal(entete.Compteur);
    return entete;
}

void TNetFormatterBaseUtilisateursAncienne::VerifierNombre(const TypeEnteteTable& entete,
                                                           qint32 tailleEnregistrement) {
    // The record size given is that of the layout chosen for the table's version.
    VerifierNombreLu(entete.Nombre, tailleEnregistrement);
}

template <class R>
R TNetFormatterBaseUtilisateursAncienne::LireEnregistrementAncien() {
    // Each record takes exactly sizeof(R) bytes of the stream, then is decoded from that copy.
    QByteArray octets(qsizetype(sizeof(R)), Qt::Uninitialized);
    ReadBuffer(octets.data(), qint32(octets.size()));
    return DecoderEnregistrement<R>(octets);
}

void TNetFormatterBaseUtilisateursAncienne::LireFin(quint32 attendue, const QString& message) {
    quint32 fin = 0;
    ReadCardinal(fin);
    // A marker that differs means the table did not end where its records said. The Exception
    // carries that table's own message.
    if (fin != attendue) throw Exception(message);
}

// ---- the four tables

void TNetFormatterBaseUtilisateursAncienne::LireProfils(TBaseXiUtilisateurs* base,
                                                        IConvertisseurEnregistrementsUtilisateurs* convertisseur) {
    const TypeEnteteTable entete = LireEnteteTable();
    // Kept before the version check, for the user and group tables read after it.
    FVersionProfils = entete.Version;
    // Setting the counter first lets CreerAvecIdents later raise it past the idents read.
    if (base) base->Profils().FixerCompteurIdents(entete.Compteur);
    // Indexed by version. Index 0 is never used, since versions outside 1 to 5 are refused before
    // the lookup.
    static constexpr qint32 kTailles[] = {0, sizeof(TypeAncienProfilV1), sizeof(TypeAncienProfilV2),
                                          sizeof(TypeAncienProfilV3Seul), sizeof(TypeAncienProfilV4),
                                          sizeof(TypeAncienProfilV5)};
    // This check must come before kTailles is indexed: version 6 or above would read past the
    // array.
    if (entete.Version < 1 || entete.Version > 5)
        throw Exception(NetBaseUtilisateursAncienne_RS_VersionProfilInconnue.Texte());
    VerifierNombre(entete, kTailles[entete.Version]);

    QList<TypeProfilServeur> profils;
    for (qint32 i = 0; i < entete.Nombre; ++i) {
        TypeProfilServeur profil;
        // Without a base, the profile keeps its default-constructed values.
        if (base) base->Profils().InitialiserArticleType(profil);
        TypeProfilServeur lu = profil;
        switch (entete.Version) {
        case 1: RemplirProfil(LireEnregistrementAncien<TypeAncienProfilV1>(), lu); break;
        case 2: RemplirProfil(LireEnregistrementAncien<TypeAncienProfilV2>(), lu); break;
        case 3: RemplirProfil(LireEnregistrementAncien<TypeAncienProfilV3Seul>(), lu); break;
        case 4: RemplirProfil(LireEnregistrementAncien<TypeAncienProfilV4>(), lu); break;
        default: RemplirProfil(LireEnregistrementAncien<TypeAncienProfilV5>(), lu); break;
        }
        // Before version 5, a record without ident or name gives a new
        // article's defaults.
        if (entete.Version == 5 || (lu.Ident != 0 && !lu.Nom.isEmpty())) profil = lu;
        if (!base) continue;
        if (convertisseur) convertisseur->ConvertirProfil(VersionEnregistrement(entete.Version), profil);
        profils << profil;
    }
    if (base) CreerAvecIdents(base->Profils(), profils);
    LireFin(kFinProfils, NetBaseUtilisateursAncienne_RS_LectureProfils.Texte());
}

void TNetFormatterBaseUtilisateursAncienne::LireUtilisateurs(TBaseXiUtilisateurs* base) {
    const TypeEnteteTable entete = LireEnteteTable();
    if (base) base->Utilisateurs().FixerCompteurIdents(entete.Compteur);
    // Users of version 9 after profiles of version 5 have the layout of 10.
    const quint32 version = (FVersionProfils == 5 && entete.Version == 9) ? 10 : entete.Version;
    qint32 taille = 0;
    // Versions 2 and 7 share a layout. Versions 3 to 6, 8 and anything above 10 are refused.
    switch (version) {
    case 1: taille = sizeof(TypeAncienUtilisateurV1); break;
    case 2:
    case 7: taille = sizeof(TypeAncienUtilisateurV2); break;
    case 9: taille = sizeof(TypeAncienUtilisateurV9); break;
    case 10: taille = sizeof(TypeAncienUtilisateurV10); break;
    default: throw Exception(NetBaseUtilisateursAncienne_RS_VersionUtilisateursInconnue.Texte());
    }
    VerifierNombre(entete, taille);

    QList<TypeUtilisateur> utilisateurs;
    for (qint32 i = 0; i < entete.Nombre; ++i) {
        TypeUtilisateurLu lu;
        switch (version) {
        case 1: lu = UtilisateurAvecCode(LireEnregistrementAncien<TypeAncienUtilisateurV1>()); break;
        case 2:
        case 7: lu = UtilisateurAvecCode(LireEnregistrementAncien<TypeAncienUtilisateurV2>()); break;
        case 9: {
            const auto enregistrement = LireEnregistrementAncien<TypeAncienUtilisateurV9>();
            const auto nom = enregistrement.Nom;
            lu.Ident = enregistrement.Ident;
            lu.Nom = nom.TexteBorne();
            // The version-9 login is stored ANSI-encrypted: it is decrypted, turned into text,
            // then scrambled again.
            lu.Login = ChaineEnLoginCrypte(
                AnsiVersTexte(DecrypterChaineAnsi(enregistrement.Login, sizeof(enregistrement.Login))));
            lu.MotDePasse =
                MotDePasseCrypteDepuisAncien(enregistrement.MotDePasse, sizeof(enregistrement.MotDePasse), false);
            lu.MDPModifiable = enregistrement.MDPModifiable != 0;
            lu.AdminPotentiel = enregistrement.AdminPotentiel != 0;
            break;
        }
        default: {
            const auto enregistrement = LireEnregistrementAncien<TypeAncienUtilisateurV10>();
            const auto nom = enregistrement.Nom;
            lu.Ident = enregistrement.Ident;
            lu.Nom = nom.TexteBorne();
            // Version 10 stores login and password already scrambled, so they are copied as they
            // are.
            lu.Login = enregistrement.Login;
            lu.MotDePasse = enregistrement.MotDePasse;
            lu.MDPModifiable = enregistrement.MDPModifiable != 0;
            lu.AdminPotentiel = enregistrement.AdminPotentiel != 0;
            break;
        }
        }
        if (!base) continue;
        TypeUtilisateur utilisateur;
        base->Utilisateurs().InitialiserArticleType(utilisateur);
        const QString login = LoginCrypteEnChaine(lu.Login);
        utilisateur.Ident = lu.Ident;
        // A user with login "SPR" and no name is named "SPR" and, through GenreDepuisLogin,
        // becomes the super-user.
        utilisateur.NomUtilisateur = lu.Nom.isEmpty() ? login : lu.Nom;
        utilisateur.LoginUtilisateur = lu.Login;
        utilisateur.MotDePasse = lu.MotDePasse;
        utilisateur.MDPModifiable = lu.MDPModifiable;
        utilisateur.AdminPotentiel = lu.AdminPotentiel;
        utilisateur.GenreUtilisateur = GenreDepuisLogin(login);
        utilisateurs << utilisateur;
    }
    if (base) CreerAvecIdents(base->Utilisateurs(), utilisateurs);
    LireFin(kFinUtilisateurs, NetBaseUtilisateursAncienne_RS_LectureUtilisateurs.Texte());
}

void TNetFormatterBaseUtilisateursAncienne::LireGroupes(TBaseXiUtilisateurs* base,
                                                        IConvertisseurEnregistrementsUtilisateurs* convertisseur) {
    const TypeEnteteTable entete = LireEnteteTable();
    if (base) base->Groupes().FixerCompteurIdents(entete.Compteur);
    // The same remapping of 9 to 10 as for users, for the same reason.
    const quint32 version = (FVersionProfils == 5 && entete.Version == 9) ? 10 : entete.Version;
    if (version < 1 || version > 10)
        throw Exception(NetBaseUtilisateursAncienne_RS_VersionGroupesInconnue.Texte());
    // Layouts by version: 1 to 6 use V1, 7 uses V7, 8 and 9 use V8, and 10 uses V10.
    const qint32 taille = version <= 6   ? qint32(sizeof(TypeAncienGroupeV1))
                          : version == 7 ? qint32(sizeof(TypeAncienGroupeV7))
                          : version <= 9 ? qint32(sizeof(TypeAncienGroupeV8))
                                         : qint32(sizeof(TypeAncienGroupeV10));
    VerifierNombre(entete, taille);

    for (qint32 i = 0; i < entete.Nombre; ++i) {
        TypeGroupeLu lu = version <= 6   ? GroupeDepuis(LireEnregistrementAncien<TypeAncienGroupeV1>())
                          : version == 7 ? GroupeDepuis(LireEnregistrementAncien<TypeAncienGroupeV7>())
                          : version <= 9 ? GroupeDepuis(LireEnregistrementAncien<TypeAncienGroupeV8>())
                                         : GroupeDepuis(LireEnregistrementAncien<TypeAncienGroupeV10>());
        // Versions 1 and 2 coded the rights differently: 0 or 1 gives GA_Admin, 2 gives GA_Modif,
        // and anything else gives GA_Consult. This runs before the ident and name check.
        if (version <= 2)
            lu.Autorisations = lu.Autorisations <= 1 ? GA_Admin : lu.Autorisations == 2 ? GA_Modif : GA_Consult;
        // Unlike profiles, a group without ident or name is dropped, and its rights are never
        // checked.
        if (lu.Ident == 0 || lu.Nom.isEmpty()) continue;
        // Up to version 8, a value above 1 that is not GA_Consult becomes GA_Modif; 0 and 1 are
        // kept.
        if (version <= 8 && lu.Autorisations > 1 && lu.Autorisations != GA_Consult) lu.Autorisations = GA_Modif;
        // From version 9 on the value is kept: it must be one of the rights.
        if (lu.Autorisations > GA_Consult) throw Exception(NetBaseUtilisateursAncienne_RS_LectureGroupes.Texte());
        if (!base) continue;

        TypeGroupeUtilisateurs groupe;
        base->Groupes().InitialiserArticleType(groupe);
        groupe.Ident = lu.Ident;
        groupe.Nom = lu.Nom;
        groupe.Autorisations = TypeGenreAutorisation(lu.Autorisations);
        groupe.Droits = lu.Droits;
        groupe.DeconnexionAuto = lu.DeconnexionAuto;
        groupe.DelaiDeconnexion = lu.DelaiDeconnexion;
        const TypeVersion versionTable = VersionEnregistrement(version);
        // A group is converted only when its table's record version is below the base version kept
        // at header time.
        if (convertisseur && versionTable < FVersionEntete) convertisseur->ConvertirGroupe(versionTable, groupe);
        // Groups are created directly rather than through CreerAvecIdents: every group reaching
        // this point has a nonzero ident.
        base->Groupes().Creer(groupe);
    }
    LireFin(kFinGroupes, NetBaseUtilisateursAncienne_RS_LectureGroupes.Texte());
}

void TNetFormatterBaseUtilisateursAncienne::LireAffectations(TBaseXiUtilisateurs* base) {
    const TypeEnteteTable entete = LireEnteteTable();
    if (base) base->Affectations().FixerCompteurIdents(entete.Compteur);
    VerifierNombre(entete, qint32(sizeof(TypeAncienneAffectation)));

    QList<TypeAffectationUtilisateur> affectations;
    for (qint32 i = 0; i < entete.Nombre; ++i) {
        const auto enregistrement = LireEnregistrementAncien<TypeAncienneAffectation>();
        if (!base) continue;
        TypeAffectationUtilisateur affectation;
        base->Affectations().InitialiserArticleType(affectation);
        affectation.Ident = enregistrement.Ident;
        // Idents become the numbers of articles already created. This holds only because profiles,
        // users and groups are read first, which the fixed table order ensures; a number of 0
        // counts as not found.
        affectation.NumeroProfilServeur = base->Profils().NumeroDepuisIdent(enregistrement.IdentProfilServeur);
        affectation.NumeroGroupeUtilisateurs = base->Groupes().NumeroDepuisIdent(enregistrement.IdentGroupeUtilisateurs);
        affectation.NumeroUtilisateur = base->Utilisateurs().NumeroDepuisIdent(enregistrement.IdentUtilisateur);
        // An assignment naming an article that is gone is dropped.
        if (affectation.NumeroProfilServeur && affectation.NumeroGroupeUtilisateurs && affectation.NumeroUtilisateur)
            affectations << affectation;
    }
    // Assignments with ident 0 get fresh idents past every ident read.
    if (base) CreerAvecIdents(base->Affectations(), affectations);
    LireFin(kFinAffectations, NetBaseUtilisateursAncienne_RS_LectureAffectations.Texte());
}
