#pragma once

#include "filter5.h"

class QLabel;
class QLineEdit;

namespace pcp::db {
class Database;
}

namespace pcp::framework {

// The user/password dialog template. A descendant checks the typed
// credentials by opening Database_Login, a second session on the plant
// database, with them.
class TCF_Login : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Image1;
    QLineEdit* Edit1;  // user
    QLineEdit* Edit2;  // password: typed in lower case, shown as "*"
    db::Database* Database_Login;
};

} // namespace pcp::framework
