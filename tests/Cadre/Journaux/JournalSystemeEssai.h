#pragma once
// A system journal that keeps what it is given, in place for a test's
// duration.

#include "Plateforme/JournalSysteme/JournalSysteme.h"

#include <QList>

class TJournalSystemeEssai : public IJournalSysteme {
public:
    void Ecrire(const TEvenementSysteme& evenement) override { Evenements->append(evenement); }
    std::shared_ptr<QList<TEvenementSysteme>> Evenements = std::make_shared<QList<TEvenementSysteme>>();
};

class TJournalSystemeEnPlace {
public:
    TJournalSystemeEnPlace() {
        auto journal = std::make_unique<TJournalSystemeEssai>();
        FEvenements = journal->Evenements;
        FPrecedent = RemplacerJournalSysteme(std::move(journal));
    }
    ~TJournalSystemeEnPlace() { RemplacerJournalSysteme(std::move(FPrecedent)); }
    TJournalSystemeEnPlace(const TJournalSystemeEnPlace&) = delete;
    TJournalSystemeEnPlace& operator=(const TJournalSystemeEnPlace&) = delete;

    const QList<TEvenementSysteme>& Evenements() const { return *FEvenements; }

private:
    std::shared_ptr<QList<TEvenementSysteme>> FEvenements;
    std::unique_ptr<IJournalSysteme> FPrecedent;
};
