#pragma once
// The distributor's contact record shown by the about window, chosen by the
// program's distribution country.

#include <QString>
#include <QtGlobal>

struct TypeInfosHalvorne {
    QString Nom;
    QString Adresse1;
    QString Adresse2;
    QString SiteWEB;
    QString AdresseMailSAV;
    QString Telephone;
    QString Fax;
    QString FaxCode;
    QString AdresseTelechargement;
    QString CodeContratSMS;
};

// One record for each of the countries 0, 1 and 2, one shared by 3 to 7
// (international numbers); for any other country only the download page.
TypeInfosHalvorne RemplirInfosHalvorne(quint8 pays);
