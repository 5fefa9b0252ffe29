/*
 * Keeps one process-wide state, created by InitialiserRegistre and freed by Finaliser. Every
 * accessor checks for it, so calls made before initialisation or after finalisation do nothing or
 * give empty texts. Values are read and written in the user hive under the root, in the Session or
 * Client subkey.
 */
#include "Objets/Outils/RegistreApplication.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Outils/Registre.h"

#include <memory>

namespace {

struct TEtatRegistre {
    ObjRegistre::TRegistre Registre;
    QString Racine;
    int NombreBasesMemorisees = 0;
};

std::unique_ptr<TEtatRegistre>& Etat() {
    // Empty until InitialiserRegistre runs, and empty again once Finaliser has reset it.
    static std::unique_ptr<TEtatRegistre> etat;
    return etat;
}

void Finaliser() { Etat().reset(); }

const QString kNombreBasesMemorisees = QStringLiteral("NombreBasesMemorisees");

QString NomBase(int i) { return QStringLiteral("Base ") + QString::number(i); }

}  // namespace

void InitialiserRegistre(const TypeVersion& version, int n) {
    std::unique_ptr<TEtatRegistre>& etat = Etat();
    // The finaliser is registered only when no state exists, so repeated initialisations register
    // it once until it has run.
    if (!etat) TClasseFinalisable::Enregistrer(&Finaliser);
    // A new initialisation replaces the whole state, the last registry error included.
    etat = std::make_unique<TEtatRegistre>();
    // The version is cut to two parts, so every release sharing a major.minor uses the same root.
    etat->Racine = QStringLiteral("Software\\Halvorne\\") + version.NomApplication + u'\\' +
                   TypeVersion::ToString(TypeVersion::Tronquer(version, 2)) + u'\\';
    LireNombreBasesMemorisees(n);
}

QString RacineRegistre() { return Etat() ? Etat()->Racine : QString(); }

void EcrireValeurSession(const QString& Key, const QString& Value) {
    if (TEtatRegistre* etat = Etat().get())
        etat->Registre.EcrireUserClef(etat->Racine + QStringLiteral("Session"), Key, Value);
}

QString LireValeurSession(const QString& Key) {
    TEtatRegistre* etat = Etat().get();
    return etat ? etat->Registre.LireUserClef(etat->Racine + QStringLiteral("Session"), Key) : QString();
}

QString LireValeurClient(const QString& Key) {
    TEtatRegistre* etat = Etat().get();
    return etat ? etat->Registre.LireUserClef(etat->Racine + QStringLiteral("Client"), Key) : QString();
}

QString LireBaseRecente(int i) { return LireValeurSession(NomBase(i)); }

void AjouterBaseRecente(const QString& path) {
    // Each slot takes the former value of the one before it, down to the
    // first empty slot, the slot where the path stood, or the last slot.
    QString precedente;
    for (int i = 1; i <= kNombreBasesRecentesMax; ++i) {
        const QString lue = LireBaseRecente(i);
        if (i >= 2) EcrireValeurSession(NomBase(i), precedente);
        // Example: with A, B, C stored and C added, slot 2 gets A, slot 3 gets B, and the loop
        // stops on C. Slot 1 then takes C, giving C, A, B.
        if (lue.isEmpty() || lue == path) break;
        precedente = lue;
    }
    EcrireValeurSession(NomBase(1), path);
}

int NombreBasesMemorisees() { return Etat() ? Etat()->NombreBasesMemorisees : 0; }

void EcrireNombreBasesMemorisees() {
    if (Etat()) EcrireValeurSession(kNombreBasesMemorisees, QString::number(Etat()->NombreBasesMemorisees));
}

void LireNombreBasesMemorisees(int n) {
    TEtatRegistre* etat = Etat().get();
    if (!etat) return;
    bool nombre = false;
    // trimmed() lets surrounding blanks pass; base 10 refuses a form such as "0x10".
    const int lu = LireValeurSession(kNombreBasesMemorisees).trimmed().toInt(&nombre, 10);
    if (nombre && lu >= 0 && lu <= kNombreBasesRecentesMax) {
        etat->NombreBasesMemorisees = lu;
        return;
    }
    // Example: n = 9 gives 4, n = 50 gives 20, and a negative n gives 0.
    etat->NombreBasesMemorisees = qBound(0, n / 2, kNombreBasesRecentesMax);
    EcrireNombreBasesMemorisees();
}
