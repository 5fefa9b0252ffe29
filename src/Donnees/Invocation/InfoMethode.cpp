/*
 * Writes a method description in its wire order and hands the parameters to their list. Reading
 * takes all four header fields into locals before changing the object. Tracing gives three named
 * blocks.
 */
#include "Donnees/Invocation/InfoMethode.h"

TInfoMethodeServiceInvocable::TInfoMethodeServiceInvocable()
    : TObjetInterfacable(false), FParametres(Creer<TListeInfoParametresServiceInvocable>()) {}

TInfoMethodeServiceInvocable::TInfoMethodeServiceInvocable(const QString& nom, quint16 tailleArguments)
    : TInfoMethodeServiceInvocable() {
    FNom = nom;
    FTailleArguments = tailleArguments;
}

bool TInfoMethodeServiceInvocable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFSComplet, IFSTraceInfoInvocation>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

void TInfoMethodeServiceInvocable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    formatter->WriteString(FNom);
    formatter->WriteWord(FTailleArguments);
    formatter->WriteByte(FResultatRegistre ? 1 : 0);
    formatter->WriteInteger(FDroits);
    FParametres->Serialiser(formatter, format);
}

void TInfoMethodeServiceInvocable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    QString nom;
    quint16 taille = 0;
    quint8 registre = 0;
    qint32 droits = 0;
    // If any header read reports failure, the description keeps its previous values and the
    // parameters are not read.
    if (formatter->ReadString(nom) < 0 || formatter->ReadWord(taille) < 0 || formatter->ReadByte(registre) < 0 ||
        formatter->ReadInteger(droits) < 0)
        return;
    // A flag byte above 1 is reported to the formatter as out of range. The flag is then taken as
    // true for any nonzero byte.
    if (registre > 1) formatter->RefuserValeurHorsEtendue();
    FNom = nom;
    FTailleArguments = taille;
    FResultatRegistre = registre != 0;
    FDroits = droits;
    FParametres->Deserialiser(formatter, format);
}

void TInfoMethodeServiceInvocable::TracerInvocation(IFormatter* formatter) {
    TracerBloc(formatter, QStringLiteral("Classe"), [&] { formatter->WriteString(ClassName()); });
    TracerBloc(formatter, QStringLiteral("Nom"), [&] { formatter->WriteString(FNom); });
    TracerBloc(formatter, QStringLiteral("Parametres"), [&] { FParametres->TracerInvocation(formatter); });
}
