// vornak-gen send-log: sends the program folder's error log to the maker, as the error window's
// "Отправить" does: the same message, the primary account then the fallback, the log deleted
// once the server took it.
//
//   vornak-gen send-log [--program DIR] [--description TEXT] [--name NAME] [--email ADDRESS]
//                       [--test]
//
// The accounts come from DIR/Settings/Mail.ini, the password from VORNAK_MAIL_PASSWORD or the
// file. Exit status: 0 sent; 1 not sent (no mail settings, or no server took the message: the
// log is kept); 2 wrong arguments.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace vornak_gen {

int RunSendLogCommand(const std::vector<std::string_view>& args, std::ostream& out,
                      std::ostream& err);

extern const char kSendLogUsage[];

}  // namespace vornak_gen
