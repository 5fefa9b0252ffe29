/*
 * Sets up the sorted indexes of the peer tables and the lookups that the connected-client table
 * runs on them. Each index gets a comparison function from the anonymous namespace, which casts
 * the two records it receives, or a list of field names, where a leading "!" marks a descending
 * field. Lookups write their key fields into the reused FCle and search one index;
 * NumeroDepuisIdent first tries the row it found last. A root connection is its own parent, so
 * Enfants and NombreEnfants, which search by parent, leave it out.
 */
#include "Communication/Ip/ClientsIp.h"

#include <cstring>
#include <limits>

namespace {

// Returns -1, 0 or 1 using only operator<, so any ordered type fits, including bool and pointers
// cast to integers.
template <class T>
qint32 Ordre(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Valid only for indexes of tables of TypeClientIP.
const TypeClientIP& C(const void* p) { return *static_cast<const TypeClientIP*>(p); }

// Comparison signature: an unused context, the two records, then how many leading key fields to
// compare.
qint32 ParIdent(const void*, const void* a, const void* b, qint32) {
    return Ordre(C(a).IdentConnexion, C(b).IdentConnexion);
}

qint32 ParSocket(const void*, const void* a, const void* b, qint32 nbChamps) {
    // Sockets are compared as integers to get a total order. When nbChamps is 1 the socket alone
    // decides, so LireParSocket finds a row without knowing its ident.
    if (const qint32 r = Ordre(quintptr(C(a).SocketClient), quintptr(C(b).SocketClient)); r || nbChamps == 1) return r;
    return Ordre(C(a).IdentConnexion, C(b).IdentConnexion);
}

qint32 ParIdentServeur(const void*, const void* a, const void* b, qint32) {
    return Ordre(C(a).IdentConnexionServeur, C(b).IdentConnexionServeur);
}

qint32 ParParent(const void*, const void* a, const void* b, qint32 nbChamps) {
    // Rows with the same parent are contiguous and sorted by ident. Enfants and NombreEnfants rely
    // on this to search by parent alone.
    if (const qint32 r = Ordre(C(a).IdentConnexionParent, C(b).IdentConnexionParent); r || nbChamps == 1) return r;
    return Ordre(C(a).IdentConnexion, C(b).IdentConnexion);
}

template <class T>
qint32 ParAdresse(const void*, const void* a, const void* b, qint32) {
    // Orders by the raw bytes of the address, so two records match only when all
    // sizeof(TypeAdresseSocket) bytes are equal. The template serves both record types that have
    // an Adresse field.
    const int r = std::memcmp(&static_cast<const T*>(a)->Adresse, &static_cast<const T*>(b)->Adresse,
                              sizeof(TypeAdresseSocket));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

template <class T>
qint32 ParIdentDe(const void*, const void* a, const void* b, qint32) {
    return Ordre(static_cast<const T*>(a)->IdentConnexion, static_cast<const T*>(b)->IdentConnexion);
}

qint32 ParVisibleEtFichier(const void*, const void* a, const void* b, qint32 nbChamps) {
    const auto& p = *static_cast<const TypeServeurIP*>(a);
    const auto& q = *static_cast<const TypeServeurIP*>(b);
    // The flag is negated so visible servers come first: Ordre(false, true) is -1.
    if (const qint32 r = Ordre(!p.Visible, !q.Visible); r || nbChamps == 1) return r;
    // QString::compare may return any negative or positive value; comparing it with 0 folds it to
    // -1, 0 or 1.
    return Ordre(QString::compare(p.Fichier, q.Fichier, Qt::CaseInsensitive), 0);
}

qint32 ParSocketAContacter(const void*, const void* a, const void* b, qint32) {
    // Entries with no socket all share the key nullptr.
    return Ordre(quintptr(static_cast<const TypeClientAContacter*>(a)->Socket),
                 quintptr(static_cast<const TypeClientAContacter*>(b)->Socket));
}

}  // namespace

// ---- TXiClientConnecte

TXiClientConnecte::TXiClientConnecte() {
    FParIdent = CreerIndex(TFonctionComparaison{&ParIdent, nullptr}, DeclModeIndex(true));
    FParUtilisateur = CreerIndex(false, {QStringLiteral("!GenreUtilisateur"), QStringLiteral("IdentUtilisateur")});
    FParSocket = CreerIndex(TFonctionComparaison{&ParSocket, nullptr}, DeclModeIndex(false));
    FParIdentServeur = CreerIndex(TFonctionComparaison{&ParIdentServeur, nullptr}, DeclModeIndex(false));
    FParParent = CreerIndex(TFonctionComparaison{&ParParent, nullptr}, DeclModeIndex(false));
    FParAdresse = CreerIndex(TFonctionComparaison{&ParAdresse<TypeClientIP>, nullptr}, DeclModeIndex(false));
    FParGenreEtProfil = CreerIndex(false, {QStringLiteral("GenreClient"), QStringLiteral("IdentProfilServeur")});
    // This index holds only the rows whose TraitementLongEnCours is true, in ident order.
    FTraitementsLongs = CreerIndex(TFonctionComparaison{&ParIdent, nullptr},
                                   DeclModeIndexFiltre(QStringLiteral("TraitementLongEnCours"), true));
}

quint32 TXiClientConnecte::NumeroDepuisIdent(qint32 ident) {
    // Idents are never reused: a live row of that ident is the one.
    if (FDernier != 0 && Existe(FDernier) && Donnees(FDernier).IdentConnexion == ident) return FDernier;
    FCle.IdentConnexion = ident;
    const quint32 numero = FParIdent->ChercherNumero(&FCle);
    // The cache moves only on a hit, so a failed search leaves the previous row cached.
    if (numero != 0) FDernier = numero;
    return numero;
}

quint32 TXiClientConnecte::NumeroDepuisIdentServeur(qint32 identServeur) {
    FCle.IdentConnexionServeur = identServeur;
    return FParIdentServeur->ChercherNumero(&FCle);
}

bool TXiClientConnecte::LireParIdent(qint32 ident, TypeClientIP& client) {
    const quint32 numero = NumeroDepuisIdent(ident);
    return numero != 0 && Lire(numero, client);
}

bool TXiClientConnecte::LireParAdresse(const TypeAdresseSocket& adresse, TypeClientIP& client, quint32& numero) {
    FCle.Adresse = adresse;
    numero = FParAdresse->ChercherNumero(&FCle);
    return numero != 0 && Lire(numero, client);
}

bool TXiClientConnecte::LireParSocket(const ISocketTcp* socket, TypeClientIP& client, quint32& numero) {
    // const_cast only fills the key: the pointer is compared, never called. The search with 1
    // field matches on the socket alone.
    FCle.SocketClient = const_cast<ISocketTcp*>(socket);
    numero = FParSocket->ChercherNumero(&FCle, 1);
    return numero != 0 && Lire(numero, client);
}

bool TXiClientConnecte::LireParIdentServeur(qint32 identServeur, TypeClientIP& client, quint32& numero) {
    numero = NumeroDepuisIdentServeur(identServeur);
    return numero != 0 && Lire(numero, client);
}

QList<quint32> TXiClientConnecte::Enfants(qint32 identParent) {
    FCle.IdentConnexionParent = identParent;
    // With one field compared, every row of that parent is returned in ident order.
    QList<quint32> enfants = FParParent->ChercherNumeros(&FCle, 1);
    // The root is its own parent, so it falls in that range and has to be taken out.
    enfants.removeIf([&](quint32 numero) { return Donnees(numero).EstRacine(); });
    return enfants;
}

qsizetype TXiClientConnecte::NombreEnfants(qint32 identParent) {
    bool trouve;
    FCle.IdentConnexionParent = identParent;
    // Counts the rows between the rank where key identParent sits and the rank where identParent +
    // 1 would sit. With parents sorted 5, 7, 7, 7, 9, the ranks for 7 and 8 are 2 and 5, giving 3
    // rows.
    const qint32 debut = FParParent->RangCle(&FCle, 1, trouve);
    qint32 fin = FParParent->NombreArticles() + 1;
    // identParent + 1 would overflow at the qint32 maximum, so the end then stays one past the
    // last article.
    if (identParent < std::numeric_limits<qint32>::max()) {
        FCle.IdentConnexionParent = identParent + 1;
        fin = FParParent->RangCle(&FCle, 1, trouve);
    }
    const quint32 racine = NumeroDepuisIdent(identParent);
    // The root is in that range only when it is its own parent, and only then is one subtracted.
    const bool racineComptee = racine != 0 && Donnees(racine).EstRacine();
    return qsizetype(fin - debut) - (racineComptee ? 1 : 0);
}

// ---- The other tables

TXiClientPresent::TXiClientPresent() {
    FParAdresse = CreerIndex(TFonctionComparaison{&ParAdresse<TypeClientIP>, nullptr}, DeclModeIndex(true));
    FParIdent = CreerIndex(TFonctionComparaison{&ParIdentDe<TypeClientIP>, nullptr}, DeclModeIndex(true));
}

TXiServeurPresent::TXiServeurPresent() {
    FParAdresse = CreerIndex(TFonctionComparaison{&ParAdresse<TypeServeurIP>, nullptr}, DeclModeIndex(true));
    FParIdent = CreerIndex(TFonctionComparaison{&ParIdentDe<TypeServeurIP>, nullptr}, DeclModeIndex(true));
    FParVisibleEtFichier = CreerIndex(TFonctionComparaison{&ParVisibleEtFichier, nullptr}, DeclModeIndex(false));
}

TXiClientAContacter::TXiClientAContacter() {
    FParSocket = CreerIndex(TFonctionComparaison{&ParSocketAContacter, nullptr}, DeclModeIndex(false));
}

quint32 TXiClientAContacter::NumeroDepuisSocket(const ISocketTcp* socket) {
    TypeClientAContacter cle;
    // A local key, so this lookup does not use the FCle of the connected-client table.
    cle.Socket = const_cast<ISocketTcp*>(socket);
    return FParSocket->ChercherNumero(&cle);
}

TypeClientIP NouveauClientIP(qint32 ident, qint32 identParent, const TypeAdresseSocket& adresse,
                             const TDateTime& heure) {
    TypeClientIP client;
    client.Adresse = adresse;
    client.IdentConnexion = ident;
    client.IdentConnexionParent = identParent;
    client.HeureConnexion = heure;
    client.Proto = TCP;
    // A new record stays not authorised until a login changes its Statut.
    client.Statut = NonAutorise;
    CrypterChaine(QString(), &client.Login, sizeof client.Login);
    CrypterChaine(QString(), &client.LoginEtendu, sizeof client.LoginEtendu);
    CrypterChaine(QString(), &client.MotDePasse, sizeof client.MotDePasse);
    CrypterChaine(QString(), &client.MotDePasseEtendu, sizeof client.MotDePasseEtendu);
    InitialiserInfosFluxDonnees(client.InfosFluxDonnees);
    return client;
}
