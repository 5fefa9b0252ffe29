/*
 * Provides the table of known servers with two indexes and the process-wide state around it.
 * Lookup of an establishment goes through the unique index B. Every accessor of
 * TSingletonServeursIP goes through gServeursIP.Obtenir, so the list, the window byte and the flag
 * are created together on first use. Liberer or finalisation frees them together.
 */
#include "Relais/ServeursIP/ServeursIP.h"

#include <memory>

TXiServeursIP::TXiServeursIP() {
    FParNom = CreerIndex(false, {QStringLiteral("NomMachine")});
    FParGenre = CreerIndex(true, {QStringLiteral("HorsEtablissement"), QStringLiteral("NumeroEtablissement"),
                                  QStringLiteral("NomMachine"), QStringLiteral("NomPort")});
}

bool TXiServeursIP::ChercherEtablissement(quint32 numero) {
    TypeServeursIP cle;
    cle.HorsEtablissement = true;
    cle.NumeroEtablissement = numero;
    bool trouve = false;
    // The search key has only the establishment fields set; its other fields keep their defaults.
    const qint32 rang = FParGenre->RangCle(&cle, 3, trouve);
    if (rang > FParGenre->NombreArticles()) return false;
    const quint32 article = FParGenre->NumeroAuRang(rang);
    const TypeServeursIP& donnees = Donnees(article);
    // The article at that rank may belong to another establishment, so a match is confirmed here.
    if (!donnees.HorsEtablissement || donnees.NumeroEtablissement != numero) return false;
    FCourant = article;
    return true;
}

bool TXiServeursIP::EnregistrerEtablissement(quint32 numero, const TypeServeursIP& entree) {
    // The current article set by the search is the one modified. Creer returns 0 when the table
    // refuses the entry, for example a duplicate order-B key.
    if (ChercherEtablissement(numero)) return Modifier(FCourant, entree);
    const quint32 article = Creer(entree);
    if (article) FCourant = article;
    return article != 0;
}

QList<TypeServeursIP> TXiServeursIP::EnOrdre() {
    QList<TypeServeursIP> serveurs;
    for (quint32 numero : FParGenre->ListeNumeros()) serveurs << Donnees(numero);
    return serveurs;
}

namespace {
struct TEtatServeursIP {
    // Held through a pointer so RecreerServeurs can swap in a whole new table.
    std::unique_ptr<TXiServeursIP> Liste = std::make_unique<TXiServeursIP>();
    quint8 OctetFenetre = 0;
    bool FichierAbsent = true;
};
TEtatProcessus<TEtatServeursIP> gServeursIP;
}  // namespace

TXiServeursIP& TSingletonServeursIP::Liste() { return *gServeursIP.Obtenir(&Finaliser).Liste; }

TXiServeursIP& TSingletonServeursIP::RecreerServeurs() {
    TEtatServeursIP& etat = gServeursIP.Obtenir(&Finaliser);
    etat.Liste = std::make_unique<TXiServeursIP>();
    return *etat.Liste;
}

quint8 TSingletonServeursIP::OctetFenetre() { return gServeursIP.Obtenir(&Finaliser).OctetFenetre; }

void TSingletonServeursIP::SetOctetFenetre(quint8 valeur) { gServeursIP.Obtenir(&Finaliser).OctetFenetre = valeur; }

bool TSingletonServeursIP::FichierAbsent() { return gServeursIP.Obtenir(&Finaliser).FichierAbsent; }

void TSingletonServeursIP::SetFichierAbsent(bool absent) { gServeursIP.Obtenir(&Finaliser).FichierAbsent = absent; }

void TSingletonServeursIP::Liberer() { gServeursIP.Liberer(); }

void TSingletonServeursIP::Finaliser() { gServeursIP.Liberer(); }
