/*
 * Builds a pop-up of numeric time codes, some in submenus and the rest directly on the menu, and
 * reports the picked one through a single signal. The constructor passes every item through
 * addCode(), which stores the number in the action and the action in codes_; the submenus' own
 * actions go to groups_. The other methods work from these two lists: applyLegalRelation() sets
 * visibility over both, while actionOf() and offeredCodes() read the numbers back. Until
 * applyLegalRelation() is first called with 1 or 2, everything is visible.
 */
#include "payroll/time/TimeCodeMenu.h"

namespace {

// Pairs a code with its UTF-8 caption. The caption becomes a QString when the action is made, so
// the pointer is not kept.
struct Item {
    int code;
    const char* text;
};

} // namespace

TimeCodeMenu::TimeCodeMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("PMenuIdok"));
    // The submenu's own action is kept in groups_, since hiding the items alone would leave the
    // submenu's heading in the menu.
    const auto group = [this](const char* title, std::initializer_list<Item> items) {
        QMenu* sub = addMenu(QString::fromUtf8(title));
        groups_ << sub->menuAction();
        for (const Item& i : items)
            addCode(sub, i.code, i.text);
    };
    group("Szabadságok", {{11, "Alapszabadság"},
                          {12, "Előző évről áthozott szabadság"},
                          {13, "Tanulmányi szabadság"},
                          {14, "Gyermek után járó szabadság"},
                          {15, "Vezetői pótszabadság"},
                          {17, "Apanap"},
                          {16, "Egyéb szabadság"},
                          {18, "Rendkívüli szabadság"},
                          {19, "Fizetés nélküli szabadság"}});
    addCode(this, 21, "Betegszabadság");
    addCode(this, 22, "Táppénz");
    addCode(this, 23, "Baleseti táppénz");
    group("Egyéb távollétek (NYENYI)", {{24, "terhességi gyermekágyi segély"},
                                        {25, "GYED"},
                                        {26, "Gyermekgondozási segély"},
                                        {27, "Ápolási díj"},
                                        {28, "Gyermeknevelési támogatás"},
                                        {45, "Gyermekápolási táppénz"},
                                        {46, "Gyermekápolási táppénz kórházi"},
                                        {47, "Közúti baleset"},
                                        {48, "Foglalkozási megbetegedés"},
                                        {85, "Közegészségügyi zárlat miatti táppénz"},
                                        {35, "CSED"},
                                        {86, "Üzemi baleset"},
                                        {87, "Uti baleset"},
                                        {88, "Passzív táppénz"},
                                        {49, "táppénz kórházi ellátás"},
                                        {37, "Veszélyeztetett várandósság [9]"},
                                        {38, "Pénzbeli ellátás nélküli keresoképtelenség "}});
    addCode(this, 31, "Fizetett ünnep");
    addCode(this, 32, "Ünnep");
    group("Távollétek", {{41, "Fizetett igazolt távollét"},
                         {42, "Nem fizetett igazolt távollét"},
                         {43, "Nem igazolt távollét"},
                         {51, "Felmentés"},
                         {52, "Állásidő"},
                         {56, "Állásidő II."},
                         {53, "Készenlét"},
                         {44, "Igazolt nem fizetett távollét"}});
    group("Egyebek", {{81, "Végkielégítés"},
                      {82, "Szabadságmegváltás"},
                      {83, "Sorkatona"},
                      {84, "Fogvatartott"},
                      {91, "Egyéb 1"},
                      {92, "Egyéb 2"},
                      {93, "Egyéb 3"}});
    addCode(this, 89, "Szerződés szerint biztosított idő");
    addCode(this, 90, "Nem értelmezett nap");
    addSeparator();
    group("Túlóra, műszakpótlék", {{61, "Túlóra I."},
                                   {62, "Túlóra II."},
                                   {63, "Túlóra III."},
                                   {71, "Műszakpótlék I."},
                                   {72, "Műszakpótlék II."},
                                   {73, "Műszakpótlék III."}});
    addSeparator();
    addCode(this, 10, "Munkarend szerinti");
    addSeparator();
    // These eight sit directly on the menu, so relation 2 hides them through codes_ alone.
    for (const Item& i : std::initializer_list<Item>{{1, "Munkanap  (normál)"},
                                                     {2, "Munkanap (rövidebb)"},
                                                     {3, "Pihenőnap"},
                                                     {4, "Ünnepnap"},
                                                     {5, "1. műszak"},
                                                     {6, "2. műszak"},
                                                     {7, "3. műszak"},
                                                     {8, "Folytonos műszak"}})
        addCode(this, i.code, i.text);
}

QAction* TimeCodeMenu::addCode(QMenu* menu, int code, const char* text)
{
    // The menu that gets the item becomes the action's parent, which offeredCodes() later uses to
    // find the submenu around it.
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setData(code);
    // Code 11 gives the name idokod11; the names stay distinct because the constructor lists no
    // code twice.
    a->setObjectName(QStringLiteral("idokod%1").arg(code));
    // Submenu items emit from this menu too, so a page needs one connection to codeChosen.
    connect(a, &QAction::triggered, this, [this, code] { Q_EMIT codeChosen(code); });
    codes_ << a;
    return a;
}

void TimeCodeMenu::applyLegalRelation(int jogvi)
{
    if (jogvi != 1 && jogvi != 2)
        return;
    // Both directions are set explicitly, so a menu narrowed for one person opens up again when
    // the next has relation 1.
    const bool contract = jogvi == 2;
    for (QAction* g : groups_)
        g->setVisible(!contract);
    for (QAction* a : codes_) {
        const int code = a->data().toInt();
        const bool contractCode = code == 89 || code == 90;
        // With relation 2, code 32 stays and 31 goes; with relation 1 both stay and 89 goes.
        a->setVisible(contract ? contractCode || code == 32 || code == 10 : !contractCode);
    }
}

QAction* TimeCodeMenu::actionOf(int code) const
{
    // Hidden items are found as well, so a result does not mean that the user can reach the code.
    for (QAction* a : codes_) {
        if (a->data().toInt() == code)
            return a;
    }
    return nullptr;
}

QList<int> TimeCodeMenu::offeredCodes() const
{
    QList<int> out;
    for (QAction* a : codes_) {
        auto* owner = qobject_cast<QMenu*>(a->parent());
        // An action's own flag says nothing of the submenu around it, so the submenu's heading is
        // tested too. An item directly on this menu has no heading to test.
        const bool groupVisible = owner == this || (owner && owner->menuAction()->isVisible());
        if (a->isVisible() && groupVisible)
            out << a->data().toInt();
    }
    return out;
}
