#pragma once
// Objects whose fields follow the base's transactions. A level opened by
// InitTransaction is only counted; a descendant saves a copy of itself
// (SauverCopie) before its first change in a level, and the copies chain the
// older ones. Rolling back restores the last copy; committing folds it into
// the level outside.

#include "Plateforme/Rtl/Objet.h"

#include <map>
#include <typeindex>
#include <typeinfo>

class TObjetTransactionnel : public TObject {
    ORVO_CLASSE(TObjetTransactionnel, TObject)

public:
    TObjetTransactionnel() = default;
    TObjetTransactionnel(const TObjetTransactionnel&) = delete;
    TObjetTransactionnel& operator=(const TObjetTransactionnel&) = delete;
    // The fields are not restored: the descendant's are gone already. The
    // saved copies are released.
    ~TObjetTransactionnel() override;

    virtual void Initialiser() {}
    virtual void InitTransaction() { ++FNbDemandesTransactions; }
    virtual void Commit();
    virtual void Rollback();

    bool EnTransaction() const { return FNbDemandesTransactions > 0 || FBackup; }
    // The levels opened and not ended.
    qint32 NiveauTransaction() const;

protected:
    // Rolled back with nothing saved.
    virtual void Reinitialiser() {}
    // Called on a saved copy before it is released.
    virtual void LibererCopie() {}
    // Copies every field of the descendants from the saved copy, each level
    // calling its parent's.
    virtual void CopierDepuis(const TObjetTransactionnel& /*copie*/) {}
    // Keeps the copy as the state before the current level; dropped when the
    // level has its copy already or no level is open.
    void SauverCopie(Possede<TObjetTransactionnel> copie);

private:
    // The copy leaves the chain; its own copies are taken first.
    static void Liberer(Possede<TObjetTransactionnel> copie);

    qint32 FNbDemandesTransactions = 0;  // levels opened with no copy of their own
    Possede<TObjetTransactionnel> FBackup;
};

// The transactional singletons of a base, one per class; owns them.
class TCollectionSingletonsTransactionnels : public TObject {
    ORVO_CLASSE(TCollectionSingletonsTransactionnels, TObject)

public:
    // Replaces any singleton of the same class.
    template <class T>
    T* Ajouter(Possede<T> singleton) {
        T* s = singleton.get();
        FSingletons[std::type_index(typeid(*s))] = Possede<TObjetTransactionnel>(singleton.release());
        return s;
    }
    // nullptr when none.
    TObjetTransactionnel* Singleton(const std::type_info& classe) const;

    void Initialiser();
    void InitTransaction();
    void Commit();
    void Rollback();

private:
    std::map<std::type_index, Possede<TObjetTransactionnel>> FSingletons;
};
