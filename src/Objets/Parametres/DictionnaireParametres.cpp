/*
 * Keeps parameters in a hash keyed by the name each one gives when added, and reads them back
 * typed. Every public TryGet and Get accessor forwards to one of two templates: TryGet finds the
 * parameter and checks its class, and Get turns a missing name into an exception.
 */
#include "Objets/Parametres/DictionnaireParametres.h"

#include "Objets/Parametres/ExceptionNet.h"

void TDictionnaireParametres::Ajouter(const Ref<ICustomParametre>& parametre) {
    // The key is the name read at insertion time, and QHash::insert overwrites any entry already
    // under it.
    if (parametre) FParametres.insert(parametre->GetNom(), parametre);
}

TCustomParametre* TDictionnaireParametres::GetParametre(const QString& ANomParametre) const {
    // QHash::value gives a nil reference for an unknown name.
    const Ref<ICustomParametre> parametre = FParametres.value(ANomParametre);
    return parametre ? parametre->GetParametre() : nullptr;
}

ICustomParametres TDictionnaireParametres::Parametres() const {
    // QHash order is unspecified, hence sorting the keys and looking each one up again.
    QStringList noms = FParametres.keys();
    noms.sort();
    ICustomParametres parametres;
    for (const QString& nom : std::as_const(noms)) parametres.append(FParametres.value(nom));
    return parametres;
}

template <class P>
bool TDictionnaireParametres::TryGet(const QString& nom, typename P::TypeValeur& valeur) const {
    TCustomParametre* parametre = GetParametre(nom);
    if (!parametre) return false;
    // A parameter of another class raises instead of returning false, so false only ever means
    // that the name is absent.
    auto* type = dynamic_cast<P*>(parametre);
    if (!type) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    // Written only here, after both checks.
    valeur = type->GetValeur();
    return true;
}

template <class P>
typename P::TypeValeur TDictionnaireParametres::Get(const QString& nom) const {
    // Value-initialised; the exception path never returns it.
    typename P::TypeValeur valeur{};
    if (!TryGet<P>(nom, valeur))
        throw EExceptionLectureFichier(CreerRef<TErreur>(Parametres_RS_NomParametresInconnu.Texte()));
    return valeur;
}

// Each accessor names the parameter class whose TypeValeur is exactly its out type, since TryGet
// binds the reference to that type.
bool TDictionnaireParametres::TryGetBoolean(const QString& n, bool& v) const { return TryGet<TParametreBooleen>(n, v); }
bool TDictionnaireParametres::TryGetInteger(const QString& n, qint32& v) const {
    return TryGet<TParametreInteger>(n, v);
}
bool TDictionnaireParametres::TryGetCardinal(const QString& n, quint32& v) const {
    return TryGet<TParametreCardinal>(n, v);
}
bool TDictionnaireParametres::TryGetChaine(const QString& n, QString& v) const {
    return TryGet<TParametreString>(n, v);
}
bool TDictionnaireParametres::TryGetReal(const QString& n, double& v) const { return TryGet<TParametreReal>(n, v); }
bool TDictionnaireParametres::TryGetDateTime(const QString& n, TDateTime& v) const {
    return TryGet<TParametreDateTime>(n, v);
}
bool TDictionnaireParametres::TryGetInt64(const QString& n, qint64& v) const { return TryGet<TParametreInt64>(n, v); }
bool TDictionnaireParametres::TryGetDomaine(const QString& n, TypeDomaine& v) const {
    return TryGet<TParametreDomaine>(n, v);
}

bool TDictionnaireParametres::GetBoolean(const QString& n) const { return Get<TParametreBooleen>(n); }
qint32 TDictionnaireParametres::GetInteger(const QString& n) const { return Get<TParametreInteger>(n); }
quint32 TDictionnaireParametres::GetCardinal(const QString& n) const { return Get<TParametreCardinal>(n); }
QString TDictionnaireParametres::GetChaine(const QString& n) const { return Get<TParametreString>(n); }
double TDictionnaireParametres::GetReal(const QString& n) const { return Get<TParametreReal>(n); }
TDateTime TDictionnaireParametres::GetDateTime(const QString& n) const { return Get<TParametreDateTime>(n); }
qint64 TDictionnaireParametres::GetInt64(const QString& n) const { return Get<TParametreInt64>(n); }
TypeDomaine TDictionnaireParametres::GetDomaine(const QString& n) const { return Get<TParametreDomaine>(n); }
