/*
 * Implements the net tables of the user base: the annexed data that follows a table, and the typed
 * conversions of each of the four record kinds to and from their network records. The annexes are
 * written as the marker, then the count, then one entry per article. They are read back in the
 * same order, with the marker and the count checked before any entry. Profiles, users and groups
 * copy their fields, and users and groups first check ranges and hexadecimal text. Assignments
 * translate record numbers to idents and back through the profile, user and group tables of the
 * base, gathering one error per missing reference.
 */
#include "Donnees/NetUtilisateurs/NetXiBaseUtilisateurs.h"

#include "Donnees/NetUtilisateurs/BaseNetUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Outils/Hexadecimal.h"

#include "Plateforme/Rtl/Format.h"

#include <cstring>
#include <tuple>

namespace {
// Builds an error result whose text is the resource's text formatted with the given arguments.
Ref<IResultat> Erreur(const TChaineRessource& texte, std::initializer_list<TVarRec> arguments) {
    return CreerRef<TErreur>(Format(texte.Texte(), arguments));
}
}  // namespace

// The dynamic_cast leaves FBaseUtilisateurs null when baseXi is not a TBaseXiUtilisateurs, which
// turns off the assignment translations.
TNetXiBaseUtilisateurs::TNetXiBaseUtilisateurs(TObject* base, const TypeVersion& version, const QString& nom,
                                               TXiClientServeur_* table, TBaseXi* baseXi)
    : TNetXiMonoFichier(base, version, nom, table, baseXi),
      FBaseUtilisateurs(dynamic_cast<TBaseXiUtilisateurs*>(baseXi)) {}

void TNetXiBaseUtilisateurs::EcrireDonneesAnnexes(IFormatter& formatter) {
    formatter.WriteLongInt(kMarqueurAnnexes);
    // Without a table the count is 0, and the profile override then writes no entries, so the
    // reader sees an empty run.
    formatter.WriteLongInt(Table() ? qint32(Table()->NombreArticles()) : 0);
    EcrireAnnexesArticles(formatter);
}

// The marker is read first so that a misaligned stream raises before any count is trusted.
void TNetXiBaseUtilisateurs::LireDonneesAnnexes(IFormatter& formatter, Ref<IResultat>& resultat) {
    resultat = nullptr;
    qint32 marqueur = 0;
    formatter.ReadLongInt(marqueur);
    if (marqueur != kMarqueurAnnexes) throw Exception(NetXiBaseUtilisateurs_RS_Decalage.Texte());
    qint32 nombre = 0;
    formatter.ReadLongInt(nombre);
    // Bounds the count by the bytes left at TailleAnnexesArticle each: for profiles 14 bytes, so a
    // count of 100 needs 1400 bytes.
    formatter.VerifierNombreLu(nombre, TailleAnnexesArticle());
    // A count mismatch or a missing table only sets the result; all `nombre` entries are still
    // read, so the stream ends past the annexes.
    if (!Table() || nombre != qint32(Table()->NombreArticles()))
        resultat = CreerRef<TErreur>(NetXiBaseUtilisateurs_RS_DecalageNombre.Texte());
    LireAnnexesArticles(formatter, nombre);
}

// ---- server profiles

QString TNetProfilServeur::NomDonnee() { return NomsTablesUtilisateurs::kProfils; }

// Never sets the result, so a profile is never refused; Synchronise marks the article as coming
// from the network.
void TNetProfilServeur::DepuisReseau(const TypeNetProfilServeur& reseau, TypeProfilServeur& article,
                                     Ref<IResultat>&) {
    article.Ident = reseau.Ident;
    article.Nom = reseau.Nom;
    article.PortTcpEcoute = reseau.PortTcpEcoute;
    article.BaseAssociee = reseau.BaseAssociee;
    article.PosteHote = reseau.PosteHote;
    // The address part of the IPv4 socket address, as it lies in memory.
    std::memcpy(article.AdresseHote + 4, &reseau.AdresseHote, sizeof reseau.AdresseHote);
    article.Iconifier = reseau.Iconifier;
    article.DemarrerEnService = reseau.DemarrerEnService;
    article.Synchronise = true;
}

// The run-time state (Charge, EnService, HeureActivation) is not put in the network record; it
// travels in the annexes instead.
void TNetProfilServeur::VersReseau(const TypeProfilServeur& article, TypeNetProfilServeur& reseau, Ref<IResultat>&) {
    reseau.Ident = article.Ident;
    reseau.Nom = article.Nom;
    reseau.PortTcpEcoute = article.PortTcpEcoute;
    reseau.BaseAssociee = article.BaseAssociee;
    reseau.PosteHote = article.PosteHote;
    std::memcpy(&reseau.AdresseHote, article.AdresseHote + 4, sizeof reseau.AdresseHote);
    reseau.Iconifier = article.Iconifier;
    reseau.DemarrerEnService = article.DemarrerEnService;
}

// Each entry is Ident, Charge, EnService and HeureActivation, 4+1+1+8 bytes, matching
// TailleAnnexesArticle and the read order in LireAnnexesArticles.
void TNetProfilServeur::EcrireAnnexesArticles(IFormatter& formatter) {
    TXiClientServeur_* table = Table();
    if (!table) return;
    for (quint32 numero : table->ListeNumeros()) {
        const auto& profil = *static_cast<const TypeProfilServeur*>(table->DonneesNumero(numero));
        formatter.WriteCardinal(profil.Ident);
        formatter.WriteBoolean(profil.Charge);
        formatter.WriteBoolean(profil.EnService);
        formatter.WriteDateTime(profil.HeureActivation);
    }
}

void TNetProfilServeur::LireAnnexesArticles(IFormatter& formatter, qint32 nombre) {
    TXiClientServeur_* table = Table();
    for (qint32 i = 0; i < nombre; ++i) {
        quint32 ident = 0;
        bool charge = false;
        bool enService = false;
        TDateTime heure;
        formatter.ReadCardinal(ident);
        formatter.ReadBoolean(charge);
        formatter.ReadBoolean(enService);
        formatter.ReadDateTime(heure);
        // A failed read of any of the four values is passed to RefuserValeurLue before the entry
        // is used.
        if (formatter.GetStatut() != TStatutLecture::Ok) formatter.RefuserValeurLue();
        // Ident 0, no table or an unknown ident all give number 0; the entry has already been
        // consumed, so the next one starts at the right place.
        const quint32 numero = table && ident != 0 ? table->NumeroDepuisIdent(ident) : 0;
        if (numero == 0) continue;  // read and dropped
        // Works on a copy of the stored record and writes it back through Modifier, so only the
        // three state fields change.
        TypeProfilServeur profil = *static_cast<const TypeProfilServeur*>(table->DonneesNumero(numero));
        profil.Charge = charge;
        profil.EnService = enService;
        profil.HeureActivation = heure;
        table->Modifier(numero, &profil);
    }
}

// ---- users

QString TNetUtilisateur::NomDonnee() { return NomsTablesUtilisateurs::kUtilisateurs; }

// The checks run before any field is set, so on refusal the ident and plain fields stay untouched;
// the login buffer may already be filled if only the password fails.
void TNetUtilisateur::DepuisReseau(const TypeNetUtilisateur& reseau, TypeUtilisateur& article,
                                   Ref<IResultat>& resultat) {
    // For example, a kind one above GU_Standard gives "Valeur hors étendue : GenreUtilisateur = …"
    // and the article is refused.
    if (reseau.GenreUtilisateur > GU_Standard) {
        resultat = Erreur(NetXiBaseUtilisateurs_RS_HorsEtendue_SD,
                          {QStringLiteral("GenreUtilisateur"), qint64(reseau.GenreUtilisateur)});
        return;
    }
    // Each hexadecimal text must decode into its fixed-size crypted buffer, kTailleLoginCrypte or
    // kTailleMotDePasseCrypte bytes.
    if (!TryDecoderHexa(reseau.LoginUtilisateurHexa, article.LoginUtilisateur.FValeurCryptee, kTailleLoginCrypte) ||
        !TryDecoderHexa(reseau.MotDePasseHexa, article.MotDePasse.FValeurCryptee, kTailleMotDePasseCrypte)) {
        resultat = CreerRef<TErreur>(Hexadecimal_RS_ValeurHexaIncorrecte.Texte());
        return;
    }
    article.Ident = reseau.Ident;
    article.GenreUtilisateur = TypeGenreUtilisateur(reseau.GenreUtilisateur);
    article.NomUtilisateur = reseau.NomUtilisateur;
    article.MDPModifiable = reseau.MDPModifiable;
    article.AdminPotentiel = reseau.AdminPotentiel;
    article.Email = reseau.Email;
    article.IdentifiantLDAP = reseau.IdentifiantLDAP;
    article.Synchronise = true;
}

// The crypted login and password go out as hexadecimal text, the form DepuisReseau decodes.
void TNetUtilisateur::VersReseau(const TypeUtilisateur& article, TypeNetUtilisateur& reseau, Ref<IResultat>&) {
    reseau.Ident = article.Ident;
    reseau.GenreUtilisateur = article.GenreUtilisateur;
    reseau.NomUtilisateur = article.NomUtilisateur;
    reseau.LoginUtilisateurHexa = LoginCrypteEnHexa(article.LoginUtilisateur);
    reseau.MotDePasseHexa = MotDePasseCrypteEnHexa(article.MotDePasse);
    reseau.MDPModifiable = article.MDPModifiable;
    reseau.AdminPotentiel = article.AdminPotentiel;
    reseau.Email = article.Email;
    reseau.IdentifiantLDAP = article.IdentifiantLDAP;
}

// ---- user groups

QString TNetGroupeUtilisateurs::NomDonnee() { return NomsTablesUtilisateurs::kGroupes; }

void TNetGroupeUtilisateurs::DepuisReseau(const TypeNetGroupeUtilisateurs& reseau, TypeGroupeUtilisateurs& article,
                                          Ref<IResultat>& resultat) {
    // Any value above GA_Consult refuses the group before any field is copied.
    if (reseau.Autorisations > GA_Consult) {
        resultat = Erreur(NetXiBaseUtilisateurs_RS_HorsEtendue_SD,
                          {QStringLiteral("Autorisations"), qint64(reseau.Autorisations)});
        return;
    }
    article.Ident = reseau.Ident;
    article.Nom = reseau.Nom;
    article.Autorisations = TypeGenreAutorisation(reseau.Autorisations);
    article.Droits = reseau.Droits;
    article.DeconnexionAuto = reseau.DeconnexionAuto;
    article.DelaiDeconnexion = reseau.DelaiDeconnexion;
    article.Synchronise = true;
}

void TNetGroupeUtilisateurs::VersReseau(const TypeGroupeUtilisateurs& article, TypeNetGroupeUtilisateurs& reseau,
                                        Ref<IResultat>&) {
    reseau.Ident = article.Ident;
    reseau.Nom = article.Nom;
    reseau.Autorisations = article.Autorisations;
    reseau.Droits = article.Droits;
    reseau.DeconnexionAuto = article.DeconnexionAuto;
    reseau.DelaiDeconnexion = article.DelaiDeconnexion;
}

// ---- assignments

QString TNetAffectationUtilisateur::NomDonnee() { return NomsTablesUtilisateurs::kAffectations; }

void TNetAffectationUtilisateur::AjouterErreur(Ref<IResultat>& resultat, const TChaineRessource& format,
                                               const TChaineRessource& detail, TXiClientServeur_& reference,
                                               quint32 valeur) const {
    // The root is the IErreur already held in resultat, if any, so that the errors of several
    // references end up together.
    Ref<IErreur> racine = Supports<IErreur>(resultat.get());
    // The detail text reads "Article inexistant <referenced table class> - IDENT = n" or "- Numero
    // = n", depending on `detail`.
    const Ref<IResultat> erreur =
        Erreur(detail, {Format(NetXiBaseUtilisateurs_RS_ArticleInexistant_S.Texte(), {reference.ClassName()}),
                        qint64(valeur)});
    // The root's text names the assignments table's class, or "Table obsolète et supprimée" when
    // this net table has none.
    ChainerResultatFormat(erreur, racine, format.Texte(),
                          {Table() ? Table()->ClassName() : NetXiBaseUtilisateurs_RS_TableObsolete.Texte()});
    resultat = racine;
}

void TNetAffectationUtilisateur::DepuisReseau(const TypeNetAffectationUtilisateur& reseau,
                                              TypeAffectationUtilisateur& article, Ref<IResultat>& resultat) {
    // The ident and Synchronise are set even without a user base; in that case the three numbers
    // keep their prior values.
    article.Ident = reseau.Ident;
    article.Synchronise = true;
    TBaseXiUtilisateurs* base = BaseUtilisateurs();
    if (!base) return;
    // Pairs each base table with the incoming ident and the number field it fills, in profile,
    // user, group order.
    const std::tuple<TXiClientServeur_*, quint32, quint32*> references[] = {
        {&base->Profils(), reseau.IdentProfilServeur, &article.NumeroProfilServeur},
        {&base->Utilisateurs(), reseau.IdentUtilisateur, &article.NumeroUtilisateur},
        {&base->Groupes(), reseau.IdentGroupeUtilisateurs, &article.NumeroGroupeUtilisateurs}};
    for (const auto& [table, ident, numero] : references) {
        *numero = ident == 0 ? 0 : table->NumeroDepuisIdent(ident);
        // The loop goes on after an error, so every missing reference is reported; an unknown
        // profile ident 7 with user ident 0 gives two errors and two zero numbers.
        if (*numero == 0)
            AjouterErreur(resultat, NetXiBaseUtilisateurs_RS_ConversionDeserialisation_S,
                          NetXiBaseUtilisateurs_RS_IdentInexistant_SD, *table, ident);
    }
}

void TNetAffectationUtilisateur::VersReseau(const TypeAffectationUtilisateur& article,
                                            TypeNetAffectationUtilisateur& reseau, Ref<IResultat>& resultat) {
    reseau.Ident = article.Ident;
    TBaseXiUtilisateurs* base = BaseUtilisateurs();
    if (!base) return;
    const std::tuple<TXiClientServeur_*, quint32, quint32*> references[] = {
        {&base->Profils(), article.NumeroProfilServeur, &reseau.IdentProfilServeur},
        {&base->Utilisateurs(), article.NumeroUtilisateur, &reseau.IdentUtilisateur},
        {&base->Groupes(), article.NumeroGroupeUtilisateurs, &reseau.IdentGroupeUtilisateurs}};
    for (const auto& [table, numero, ident] : references) {
        *ident = numero != 0 && table->Existe(numero) ? table->IdentDepuisNumero(numero) : 0;
        if (*ident == 0)
            AjouterErreur(resultat, NetXiBaseUtilisateurs_RS_ConversionSerialisation_S,
                          NetXiBaseUtilisateurs_RS_NumeroInexistant_SD, *table, numero);
    }
}
