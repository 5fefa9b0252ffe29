/*
 * Installs ChargerChaineTraduite as the resource strings' translator, then decides from the nature
 * byte: 0 and 3 give RedirectionImpossible, any other byte gives Aucun.
 */
#include "Cadre/Traduction/HooksTraduction.h"

#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Plateforme/Rtl/ChaineRessource.h"

TypeDemarrageTraduction DecisionDemarrageTraduction(quint8 nature) {
    return nature == 0 || nature == 3 ? TypeDemarrageTraduction::RedirectionImpossible
                                      : TypeDemarrageTraduction::Aucun;
}

TypeDemarrageTraduction DemarrerTraduction() {
    InstallerTraducteurChaines(&ChargerChaineTraduite);
    return DecisionDemarrageTraduction(UNatureExecutable);
}
