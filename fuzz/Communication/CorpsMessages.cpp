// Every reader of message bodies over arbitrary bytes. The first byte
// chooses the reader; the rest is the body. A body read whole is written
// again and read back, which must give the same bytes.

#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/CorpsPresence.h"
#include "Communication/Messages/CorpsTraitementLong.h"
#include "Communication/Messages/HostsReseau.h"
#include "Communication/Messages/MessageStr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using TLecture = QByteArray (*)(QByteArrayView);

template <class T>
QByteArray Relire(QByteArrayView corps) {
    return T::Lire(corps).Ecrire();
}
QByteArray RelireHostClient(QByteArrayView corps) {
    return CorpsEnvoyerHost::EcrireClient(CorpsEnvoyerHost::LireClient(corps));
}
QByteArray RelireHostServeur(QByteArrayView corps) {
    return CorpsEnvoyerHost::EcrireServeur(ConvertirHostServeur(corps));
}

// In the order of the seeds' first byte (fuzz/corpus/fuzz_CorpsMessages).
constexpr TLecture kLectures[] = {
    Relire<TypeCorpsDemanderPresence>,
    RelireHostClient,
    RelireHostServeur,
    Relire<TypeMessageStr>,
    Relire<TypeCorpsDemanderLogin>,
    Relire<TypeCorpsRepondreLogin>,
    Relire<TypeCorpsDemanderIdentification>,
    Relire<TypeCorpsRepondreIdentification>,
    Relire<TypeCorpsDemanderAuthentification>,
    Relire<TypeCorpsRepondreAuthentification>,
    Relire<TypeCorpsValeurModeExclusif>,
    Relire<TypeCorpsQuitterModeExclusif>,
    Relire<TypeCorpsModeExclusifModifie>,
    Relire<TypeCorpsVerrouModeExclusifModifie>,
    Relire<TypeCorpsEnvoyerOrdreReseau>,
    Relire<TypeCorpsRepondreOrdreReseau>,
    Relire<TypeCorpsRepondreOrdreUtil>,
    Relire<TypeCorpsDeconnexion>,
    Relire<TypeEtatTraitementLong>,
    Relire<TypeCorpsRepondreTraitementLong>,
    Relire<TypeCorpsDemanderIdentConnexion>,
    Relire<TypeCorpsEnvoyerIdentConnexion>,
};
constexpr std::size_t kNombreLectures = sizeof(kLectures) / sizeof(kLectures[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) return 0;
    const TLecture lire = kLectures[donnees[0] % kNombreLectures];
    const QByteArrayView corps(reinterpret_cast<const char*>(donnees) + 1, qsizetype(taille - 1));
    QByteArray ecrit;
    try {
        ecrit = lire(corps);
    } catch (const EExceptionCorpsMessage&) {
        return 0;  // refused cleanly
    }
    // What was read is a body of its own: it reads again to itself.
    if (lire(ecrit) != ecrit) std::abort();
    return 0;
}
