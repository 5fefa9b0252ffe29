#include "Plateforme/TypeInfo/Proprietes.h"

#include <QHash>
#include <mutex>

namespace {

// Descriptors live until the end of the process, and so does their index.
struct TLiens {
    std::mutex Verrou;
    QHash<TClass, PTypeInfo> Descripteurs;
};

TLiens& Liens() {
    static TLiens liens;
    return liens;
}

}  // namespace

PTypeInfo orvo::typeinfo::LierClasse(const TTypeInfo& info) {
    TLiens& liens = Liens();
    const std::lock_guard verrou(liens.Verrou);
    // A class has one descriptor: its own declaration, or the generic one.
    auto trouve = liens.Descripteurs.constFind(info.Classe);
    if (trouve == liens.Descripteurs.cend()) trouve = liens.Descripteurs.insert(info.Classe, &info);
    return trouve.value();
}

PTypeInfo DescripteurClasse(TClass classe) {
    if (classe == TObject::ClasseStatique()) return TypeInfo<TObject*>();
    TLiens& liens = Liens();
    const std::lock_guard verrou(liens.Verrou);
    return liens.Descripteurs.value(classe, nullptr);
}
