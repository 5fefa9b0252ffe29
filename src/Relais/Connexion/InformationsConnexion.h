#pragma once
// What the relay needs, for the whole run, to (re)connect to the data
// server: address, port, expected version, the two identities of its login
// (kept enciphered, copied whole, never deciphered here), and the state of
// the automatic reconnection and of the automatic putting in service.
// Nothing of it is stored. Elapsed times are measured on the monotonic
// clock, which a change of the machine's time does not move.

#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"
#include "Objets/Outils/Version.h"

struct IInformationsConnexion : virtual IInterface {
    ORVO_GUID("{C0B6EC85-04D1-4BE5-9837-F2329335E9A1}")
    virtual QString GetAdresseServeur() = 0;
    virtual void SetAdresseServeur(const QString& adresse) = 0;
    virtual QString GetPortServeur() = 0;
    virtual void SetPortServeur(const QString& port) = 0;
    virtual TypeVersion GetVersionServeur() = 0;
    virtual void SetVersionServeur(const TypeVersion& version) = 0;
    virtual bool GetDrapeau1() = 0;
    virtual void SetDrapeau1(bool valeur) = 0;
    virtual TypeLoginCrypte GetLogin() = 0;
    virtual void SetLogin(const TypeLoginCrypte& login) = 0;
    virtual TypeLoginCrypte GetLoginEtendu() = 0;
    virtual void SetLoginEtendu(const TypeLoginCrypte& login) = 0;
    virtual TypeMotDePasseCrypte GetMotDePasse() = 0;
    virtual void SetMotDePasse(const TypeMotDePasseCrypte& motDePasse) = 0;
    virtual TypeMotDePasseCrypte GetMotDePasseEtendu() = 0;
    virtual void SetMotDePasseEtendu(const TypeMotDePasseCrypte& motDePasse) = 0;
    virtual quint8 GetOctet2() = 0;
    virtual void SetOctet2(quint8 valeur) = 0;
    virtual QString GetTexte3() = 0;
    virtual void SetTexte3(const QString& valeur) = 0;
    virtual bool EstReconnexionAutomatique() = 0;
    // On: also puts the relay in service after the next login, and starts
    // the count of the reconnection's time. Off: only the flag.
    virtual void SetReconnexionAutomatique(bool active) = 0;
    // Whether an attempt may start now. Durations in minutes. The first one
    // may start at once; each later one waits since the previous one at
    // least the minimum gap and, with doubling, at least as long as elapsed
    // from the start to that previous one. Past the maximum duration (when above 0) the reconnection is
    // switched off and the answer is false.
    virtual bool ReconnexionPossible(bool doublement, double ecartMinimum, double dureeMaximum) = 0;
    // Notes the start of an attempt (while the reconnection is on).
    virtual void NoterTentative() = 0;
    virtual bool GetMiseEnServiceAutomatique() = 0;
    virtual void SetMiseEnServiceAutomatique(bool active) = 0;
};

inline Ref<IInformationsConnexion> GetInformationsConnexion() { return GetService<IInformationsConnexion>(); }

class TInformationsConnexion : public TObjetInterfacable, public virtual IInformationsConnexion {
    ORVO_CLASSE(TInformationsConnexion, TObjetInterfacable)

public:
    // The clock is borrowed and outlives the object.
    explicit TInformationsConnexion(const IHorloge& horloge = HorlogeSysteme());

    QString GetAdresseServeur() override { return FAdresseServeur; }
    void SetAdresseServeur(const QString& adresse) override { FAdresseServeur = adresse; }
    QString GetPortServeur() override { return FPortServeur; }
    void SetPortServeur(const QString& port) override { FPortServeur = port; }
    TypeVersion GetVersionServeur() override { return FVersionServeur; }
    void SetVersionServeur(const TypeVersion& version) override { FVersionServeur = version; }
    bool GetDrapeau1() override { return FDrapeau1; }
    void SetDrapeau1(bool valeur) override { FDrapeau1 = valeur; }
    TypeLoginCrypte GetLogin() override { return FLogin; }
    void SetLogin(const TypeLoginCrypte& login) override { FLogin = login; }
    TypeLoginCrypte GetLoginEtendu() override { return FLoginEtendu; }
    void SetLoginEtendu(const TypeLoginCrypte& login) override { FLoginEtendu = login; }
    TypeMotDePasseCrypte GetMotDePasse() override { return FMotDePasse; }
    void SetMotDePasse(const TypeMotDePasseCrypte& motDePasse) override { FMotDePasse = motDePasse; }
    TypeMotDePasseCrypte GetMotDePasseEtendu() override { return FMotDePasseEtendu; }
    void SetMotDePasseEtendu(const TypeMotDePasseCrypte& motDePasse) override { FMotDePasseEtendu = motDePasse; }
    quint8 GetOctet2() override { return FOctet2; }
    void SetOctet2(quint8 valeur) override { FOctet2 = valeur; }
    QString GetTexte3() override { return FTexte3; }
    void SetTexte3(const QString& valeur) override { FTexte3 = valeur; }
    bool EstReconnexionAutomatique() override { return FReconnexionAutomatique; }
    void SetReconnexionAutomatique(bool active) override;
    bool ReconnexionPossible(bool doublement, double ecartMinimum, double dureeMaximum) override;
    void NoterTentative() override;
    bool GetMiseEnServiceAutomatique() override { return FMiseEnServiceAutomatique; }
    void SetMiseEnServiceAutomatique(bool active) override { FMiseEnServiceAutomatique = active; }

    // What the relay passes: doubling waits, 0.2 minute, 30 minutes.
    static constexpr double kEcartMinimumMinutes = 0.2;
    static constexpr double kDureeMaximumMinutes = 30;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInformationsConnexion>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    const IHorloge& FHorloge;
    QString FAdresseServeur;
    QString FPortServeur;
    TypeVersion FVersionServeur;
    bool FDrapeau1 = false;
    TypeLoginCrypte FLogin;
    TypeMotDePasseCrypte FMotDePasse;
    TypeLoginCrypte FLoginEtendu;
    TypeMotDePasseCrypte FMotDePasseEtendu;
    quint8 FOctet2 = 0;
    QString FTexte3;
    bool FReconnexionAutomatique = false;
    bool FMiseEnServiceAutomatique = true;
    qint64 FDebutReconnexion = 0;   // monotonic milliseconds
    qint64 FDerniereTentative = 0;  // monotonic milliseconds
    bool FTentativeNotee = false;   // since the reconnection was switched on
};
