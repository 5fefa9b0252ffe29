/*
 * Keeps named translators in a dictionary that owns every one of them, and gives each a map from
 * old idents to new ones. Translators with work to do after reading are listed by name as they are
 * added, and TraiterPostLecture runs them in that order.
 */
#include "Donnees/NetDonnees/Convertisseurs.h"

#include "Plateforme/Rtl/Exceptions.h"

bool TTranslateurCardinal::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ITranslateurCardinal>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TTranslateurCardinal::AjouterTranslation(quint32 ancien, quint32 nouveau) {
    // Raising before anything is stored keeps the first translation; e.g. 5→9 then 5→7 leaves 5→9.
    if (FTranslations.contains(ancien)) throw EListError(MessagesRtl::DoublonsNonAutorises());
    FTranslations.insert(ancien, nouveau);
}

// With 5→9 added, 5 gives 9, and 6 gives 0, the same as 0 itself.
quint32 TTranslateurCardinal::Translater(quint32 ancien) { return ancien == 0 ? 0 : FTranslations.value(ancien, 0); }

TDictionnaireConvertisseurs::~TDictionnaireConvertisseurs() {
    // Every translator was released from its owner on entry, so the dictionary frees them all
    // here.
    for (TObjetInterfacable* translateur : std::as_const(FTranslateurs)) Liberer(translateur);
}

void TDictionnaireConvertisseurs::AjouterTranslateur(const QString& nom, Possede<TObjetInterfacable> translateur) {
    // The raise comes before release, so the given Possede still frees the translator.
    if (FTranslateurs.contains(nom)) throw EListError(MessagesRtl::DoublonsNonAutorises());
    // Released only once the name is known to be free; from here the destructor frees it.
    TObjetInterfacable* garde = translateur.release();
    FTranslateurs.insert(nom, garde);
    if (Supports<ITraitementPostLecture>(garde)) FListeConvertisseursPostLecture.append(nom);
}

void TDictionnaireConvertisseurs::AjouterTranslateurCardinal(const QString& nom) {
    AjouterTranslateur(nom, Possede<TObjetInterfacable>(Creer<TTranslateurCardinal>()));
}

void TDictionnaireConvertisseurs::AjouterTranslation(const QString& nom, quint32 ancien, quint32 nouveau) {
    // An absent name, or a translator that does not translate Cardinals, is skipped silently.
    if (Ref<ITranslateurCardinal> translateur = Supports<ITranslateurCardinal>(Get(nom)))
        translateur->AjouterTranslation(ancien, nouveau);
}

quint32 TDictionnaireConvertisseurs::Translater(const QString& nom, quint32 ancien) {
    Ref<ITranslateurCardinal> translateur = Supports<ITranslateurCardinal>(Get(nom));
    return translateur ? translateur->Translater(ancien) : 0;
}

void TDictionnaireConvertisseurs::TraiterPostLecture() {
    for (const QString& nom : std::as_const(FListeConvertisseursPostLecture)) {
        try {
            if (Ref<ITraitementPostLecture> traitement = Supports<ITraitementPostLecture>(Get(nom)))
                traitement->TraiterPostLecture();
        } catch (const Exception&) {
            // the next translator's work does not depend on this one's
        }
    }
}
