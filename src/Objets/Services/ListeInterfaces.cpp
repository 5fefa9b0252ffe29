#include "Objets/Services/ListeInterfaces.h"

#include <algorithm>

namespace {
// Compared without counting: a reference taken and dropped here could free
// an object that nobody counts yet.
auto Est(IInterface* interface) {
    return [interface](const Ref<IInterface>& element) { return element.get() == interface; };
}
}  // namespace

bool TListeInterfaces::Contient(IInterface* interface) const {
    return std::any_of(FElements.begin(), FElements.end(), Est(interface));
}

bool TListeInterfaces::Ajouter(IInterface* interface) {
    if (Contient(interface)) return false;
    FElements.append(Ref<IInterface>(interface));
    return true;
}

bool TListeInterfaces::Enlever(IInterface* interface) {
    const auto trouve = std::find_if(FElements.begin(), FElements.end(), Est(interface));
    if (trouve == FElements.end()) return false;
    // Released once out of the list: its freeing may look at the list.
    const Ref<IInterface> enleve = *trouve;
    FElements.erase(trouve);
    return true;
}
