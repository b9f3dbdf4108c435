#pragma once

namespace platform {
class Connection;
}

namespace database::sickbase {

// The work-list rows of a sick-pay case row's printouts. Each writes nothing when the case row does not
// exist.
class SickCaseLists {
public:
    // The settlement sheet: under the case row's id in zrk_wlist, the title (n0 1, k0 1: ch0), the person
    // (n0 2, k0 1: szemely, nev, ch0, ch1) and one line per figure of the case (n0 0, k0 0: ch0 the text,
    // ch1 the value), each kind numbered by ssz.
    static void settlementSheet(platform::Connection& db, int caseId);

    // The payment voucher: layout rows of zrk_wlista1 under the list id, as the list printer's layout '8'
    // reads them (one title, two heading lines, the lines of the payment and the signature lines).
    static void paymentVoucher(platform::Connection& db, int listId, int caseId);
};

} // namespace database::sickbase
