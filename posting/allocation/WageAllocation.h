#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The wage-cost allocation of a period: a person's templates (zrk_pfelo), the ties of the person's
// allocatable posting items to a template code, the period-wide deletion of the templates, and the
// stand-ins that take templates over from the received time records and build the allocated items.
// Every value is bound.
class WageAllocation {
public:
    struct Period {
        int year = 0;
        int month = 0;
    };
    struct Template {
        int id = 0;
        int code = 0;
        bool byTime = true;  // tipus 'I' (time) or 'O' (amount)
        QString whole, part; // ido and idoo, or osszeg and osszeg2, as plain numbers
        QString account, dimension2, dimension3, dimension4; // szla, f, d3, d4
    };
    struct Item {
        int id = 0;
        int code = 0; // pfelo_kod
        QString text, amount;
        QString accounts[4]; // szla, szla2, szla3, szla4
    };
    struct Person {
        int id = 0;
        int number = 0;
        QString name;
    };

    WageAllocation(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The month before the payroll month, January staying January of the same year.
    static Period startPeriod(int payrollYear, int payrollMonth);

    QList<Person> persons() const;
    QList<Template> templates(int person, const Period& period) const;
    // The person's items of the period whose pay element takes part in the allocation, or whose
    // contribution code is one of the allocated contributions, by text.
    QList<Item> items(int person, const Period& period) const;

    // A template as the input panel gives it: the code and the two figures as typed. Throws DbError with
    // the clerk's message naming the field when a value is no number; returns false (nothing stored)
    // when the code is not above 0.
    struct Input {
        QString code;
        bool byTime = true;
        QString whole, part;
        QString account, dimension2, dimension3, dimension4;
    };
    bool insertTemplate(int person, const Period& period, const Input& input) const;
    bool changeTemplate(int id, const Input& input) const;
    void deleteTemplate(int id) const;
    // Every template of the period, of all persons, in one transaction; the number deleted.
    int deletePeriodTemplates(const Period& period) const;

    bool hasTemplates(int person, const Period& period) const;
    // Ties every item of the person (listed or not) to the code, when the person has a template.
    void assignAll(int person, const Period& period, int code) const;
    // Ties one item to the code (0 unties it), when the person has a template; `inherit` also ties the
    // items derived from it (apa_id).
    void assignItem(int person, const Period& period, int item, int code, bool inherit) const;
    // Unties every item of the person.
    void clearAll(int person, const Period& period) const;

    // Received rows and templates of the period: take-over mode when there are received rows and no
    // templates.
    int receivedCount(const Period& period) const;
    int templateCount(const Period& period) const;
    bool takeOverMode(const Period& period) const;
    void takeOver(const Period& period) const;
    // Fills the period's allocated items (ZRK_berfelosztashoz_felad).
    void allocate(const Period& period) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;

    void callProcedure(const QString& name, const Period& period) const;
};

} // namespace posting
