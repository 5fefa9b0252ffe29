// "Client.cfg" read from arbitrary bytes: nothing may crash or raise, no more
// records than the bytes hold, and what was read is written back in a file
// that reads back to the same.

#include "Relais/ServeursIP/FichierClientCfg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QByteArrayView octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const TypeContenuClientCfg contenu = FichierClientCfg::Lire(octets);
    if (contenu.Serveurs.size() * qsizetype(sizeof(TypeServeursIPAncien)) > octets.size()) std::abort();
    if (contenu.Etat != TypeContenuClientCfg::Complet) return 0;
    const QByteArray ecrit = FichierClientCfg::Ecrire(
        contenu.OctetFenetre.value_or(0), contenu.PortUdpServeur.value_or(QString()), contenu.ModeConnexion.value_or(0),
        contenu.PortTcpLocal.value_or(QString()), contenu.Serveurs, 0);
    const TypeContenuClientCfg relu = FichierClientCfg::Lire(ecrit);
    if (relu.Etat != TypeContenuClientCfg::Complet || relu.Serveurs.size() != contenu.Serveurs.size() ||
        relu.PortUdpServeur != contenu.PortUdpServeur || relu.PortTcpLocal != contenu.PortTcpLocal)
        std::abort();
    return 0;
}
