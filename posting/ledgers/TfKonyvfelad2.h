#pragma once

#include "posting/run/TfKonyvfelad1.h"

// "Főkönyvi feladás SBO könyvelésnek": the posting run of target 'S'. Its itemised grouping writes the
// SBO semicolon files with cost centres, split after every eleventh change of person, all or none; the
// merged groupings write the Libra 3S file as the posting run does.
class TfKonyvfelad2 : public TfKonyvfelad1 {
    Q_OBJECT
public:
    explicit TfKonyvfelad2(const WindowContext& context = {}, QWidget* parent = nullptr);

    // The posting run's set-up with the letter 'S' and the SBO caption.
    void Init();

protected:
    std::optional<QList<posting::PostingFileSaver::File>> ownFiles(const QList<posting::PostingRow>& rows,
                                                                   const QString& location) override;
};
