/*
 * Checks the pieces that surround a form's data: the taxpayer block, the abev block and the name
 * of the file. The first two append to a list the caller passes in, so blocks written one after
 * another end up in call order, and the tests compare whole lines including the blanks.
 */
#include "efiling/files/FormEnvelope.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEnvelope, TheTaxpayerOfAnEmployerAndOfAPrivatePerson)
{
    QStringList lines;
    // The two numbers are the blanks before the outer and the inner tags: 2 and 4 nest them, while
    // 3 and 3 below put all four lines at the same depth. An employer is identified by adoszam, a
    // private person by adoazonosito.
    efiling::AppendTaxpayer(
        lines, 2, 4,
        efiling::FormTaxpayer::employer(QStringLiteral("A & B <Kft.>"), QStringLiteral("12345678-2-42")));
    efiling::AppendTaxpayer(lines, 3, 3,
                            efiling::FormTaxpayer::person(QStringLiteral("Őri Ű"), QStringLiteral("84")));
    EXPECT_EQ(
        lines,
        (QStringList{QStringLiteral("  <adozo>"), QStringLiteral("    <nev>A &amp; B &lt;Kft.&gt;</nev>"),
                     QStringLiteral("    <adoszam>12345678-2-42</adoszam>"), QStringLiteral("  </adozo>"),
                     QStringLiteral("   <adozo>"), QStringLiteral("   <nev>Őri Ű</nev>"),
                     QStringLiteral("   <adoazonosito>84</adoazonosito>"), QStringLiteral("   </adozo>")}));
}

TEST(FormEnvelope, TheAbevBlockWritesTheHashAsStored)
{
    QStringList lines;
    // The 40 digits come out exactly as passed in; nothing is calculated from the lines already in
    // the list.
    efiling::AppendAbev(lines, 0, QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("<abev>"), QStringLiteral("<hibakszama>0</hibakszama>"),
                                  QStringLiteral("<hash>0123456789abcdef0123456789abcdef01234567</hash>"),
                                  QStringLiteral("<programverzio>v.2.39.0</programverzio>"),
                                  QStringLiteral("</abev>")}));
}

TEST(FormEnvelope, AFileNameKeepsItsDataPartInThePrefixsFolder)
{
    // The blanks around the prefix are cut off, and the parts are then joined without a separator:
    // "x_" and "__2053__" give three underscores in a row.
    EXPECT_EQ(efiling::FormFileName(QStringLiteral(" /adat/x_ "), QStringLiteral("__2053__"),
                                    QStringLiteral("Kiss Anna"), QStringLiteral(".xml")),
              QStringLiteral("/adat/x___2053__Kiss Anna.xml"));
    // Slashes in the data part become underscores, so "a/../b" stays a plain file name and adds no
    // folder level.
    EXPECT_EQ(
        efiling::FormFileName(QStringLiteral("/adat/"), {}, QStringLiteral("a/../b"), QStringLiteral(".xml")),
        QStringLiteral("/adat/a_.._b.xml"));
    EXPECT_EQ(efiling::FormFileName({}, QStringLiteral("__16M29.xml"), {}, {}),
              QStringLiteral("__16M29.xml"));
}

} // namespace
