#pragma once
// The product's own texts: its name and maker, where to reach the maker, and
// the end-user agreement. The About box's rights line and legal notice follow
// the language (own texts that name the maker).
// They stand in one place so that a change of address touches one file.

#include <QString>

namespace abouttext {

inline QString productName() { return QStringLiteral("Sawrill"); }
inline QString makerName() { return QStringLiteral("Brenvik"); }
inline QString emailAddress() { return QStringLiteral("sawrill@example.com"); }
inline QString webPage() { return QStringLiteral("https://www.example.com/sawrill"); }

// The About box; its caption stays "Version" in every language.
inline QString version() { return QStringLiteral("Version"); }
inline QString ok() { return QStringLiteral("OK"); }

// The agreement box: its texts are the same in every language.
inline QString licenseAgreement() { return QStringLiteral("License Agreement"); }
inline QString accept() { return QStringLiteral("ACCEPT"); }
inline QString cancel() { return QStringLiteral("Cancel"); }
inline QString agreementFont() { return QStringLiteral("Tahoma"); }

inline QString agreementText()
{
    return QStringLiteral(
               "SAWRILL END-USER LICENCE AGREEMENT\n"
               "\n"
               "Please read this agreement before you use Sawrill. By choosing ACCEPT you agree to its terms. If you "
               "do not agree, choose Cancel and do not use the program.\n"
               "\n"
               "1. Licence. Brenvik grants you a non-exclusive, non-transferable licence to install Sawrill and to "
               "use it for planning the cutting of materials, for your own work or for your business. You may keep "
               "copies of the program for backup. You may not sell, rent, lend or pass on the program, and you may "
               "not remove its copyright notices.\n"
               "\n"
               "2. Ownership. The program and its documentation remain the property of Brenvik. This licence gives "
               "you no rights other than those written here. The demand, stock, result and project files that you "
               "make with the program are yours.\n"
               "\n"
               "3. No warranty. The program is provided \"as is\". Brenvik does not promise that it is free of "
               "errors, that it will run without interruption, or that its cutting plans are the best possible for "
               "your materials.\n"
               "\n"
               "4. Check before you cut. Cutting plans, sizes, labels and reports are computed from the data you "
               "enter and the settings you choose. You are responsible for checking every plan, every size and "
               "every setting (such as the blade thickness, trims and edge-band allowances) before you cut any "
               "material.\n"
               "\n"
               "5. Limitation of liability. As far as the law allows, Brenvik is not liable for any loss or damage "
               "that arises from using the program or from being unable to use it, including wasted material, lost "
               "working time and lost profit. Where liability cannot be excluded, it is limited to the price you "
               "paid for the licence.\n"
               "\n"
               "6. End of the licence. The licence ends if you break its terms. You must then stop using the "
               "program and delete your copies of it.\n"
               "\n"
               "7. Your rights by law. Nothing in this agreement takes away rights that you have by law as a "
               "consumer.\n"
               "\n"
               "Questions about this agreement: ")
        + emailAddress() + QStringLiteral(", ") + webPage();
}

} // namespace abouttext
