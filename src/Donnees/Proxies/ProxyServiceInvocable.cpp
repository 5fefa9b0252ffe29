/*
 * Implements the shared parts of a service proxy: the interface look-up, its trace description,
 * persistence of the GUID after the base object's own content, and the calling-side invocation
 * through the invoker.
 */
#include "Donnees/Proxies/ProxyServiceInvocable.h"

#include "Plateforme/Rtl/Format.h"

TProxyServiceInvocable::TProxyServiceInvocable(bool) : TObjetSerialisable(true) {}

bool TProxyServiceInvocable::ChercherInterface(const TGUID& iid, void** obj) {
    // The two proxy interfaces are tried first, then the serialisable base's own ones.
    return ChercherParmi<IProxyServiceInvocable, IFSTraceInfoInvocation>(this, iid, obj) ||
           TObjetSerialisable::ChercherInterface(iid, obj);
}

void TProxyServiceInvocable::TracerInvocation(IFormatter* formatter) {
    TracerBloc(formatter, QStringLiteral("Classe"), [&] { formatter->WriteString(ClassName()); });
    TracerBloc(formatter, QStringLiteral("Service"), [&] { formatter->WriteGUID(FGUID); });
}

void TProxyServiceInvocable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TObjetSerialisable::Serialiser(formatter, format);
    formatter->WriteGUID(FGUID);
}

void TProxyServiceInvocable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TObjetSerialisable::Deserialiser(formatter, format);
    // The GUID is read only after the base content was read successfully, following the order that
    // Serialiser writes.
    if (LectureReussie(formatter)) formatter->ReadGUID(FGUID);
}

QByteArray TProxyServiceInvocable::Invoquer(qint32 numeroMethode, const QByteArray& arguments, qint32 droits) {
    // Tested here, so a proxy without an invoker fails with a message that names its GUID.
    if (!FInvocateur) throw Exception(Format(ProxyServiceInvocable_RS_SansInvocateur_S.Texte(), {FGUID.ToString()}));
    return FInvocateur->Invoquer(FGUID, numeroMethode, arguments, droits);
}
