#pragma once
// The platform of the window tests, built once per test program in main,
// right after TEnvironnementTests and before anything else uses Qt:
// - the offscreen platform with one screen of 1280 x 1024 at 96 dpi, device
//   pixel ratio 1 (ecran.json, the platform's `configfile` option);
// - fontconfig limited to the test fonts (FONTCONFIG_FILE at the build's
//   polices.conf): Liberation Sans, also answering Arial, and DejaVu Sans,
//   also answering Verdana, Tahoma and every other family;
// - no variable of the developer's desktop that scales or themes Qt;
// - the Fusion style and the toolkit's system font.
// Then it creates the QApplication, which lives as long as this object.

#include <QString>

#include <memory>

class QApplication;

// Where a test program's reviewed references lie and where its mismatches
// are left.
struct TDossiersHarnais {
    QString References;
    QString Artefacts;
};

class TApplicationIhmEssai {
public:
    TApplicationIhmEssai(int& argc, char** argv, const TDossiersHarnais& dossiers);
    ~TApplicationIhmEssai();
    TApplicationIhmEssai(const TApplicationIhmEssai&) = delete;
    TApplicationIhmEssai& operator=(const TApplicationIhmEssai&) = delete;

private:
    std::unique_ptr<QApplication> FApplication;
};

// The folders in use; the harness's own tests swap them for temporary ones
// and give the previous ones back.
const TDossiersHarnais& DossiersHarnais();
TDossiersHarnais DefinirDossiersHarnais(const TDossiersHarnais& dossiers);
