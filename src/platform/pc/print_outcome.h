#pragma once
// How the last print job ended, as its printer knows it when the job is over: a host shows it
// to the user ("sent to aula", "kept in /home/ana/curvarium-informe-003.pdf"), the program may
// read it, and the standard error carries the same reason for whoever sets the printer up.

#include <string>

namespace curvarium {

struct PrintOutcome {
    enum class Kind {
        kNone,    // no job has ended yet
        kSent,    // the job went to a print queue or a device: destination names it
        kSaved,   // the job is a document: destination is its file's full path
        kFailed,  // the job did not reach its printer: reason says why
    };
    Kind kind = Kind::kNone;
    std::string destination;  // the queue, the device or the document's full path
    std::string keptAt;       // a failed job's document, kept instead (full path); empty: none
    std::string reason;       // why it failed, as the system says it; empty otherwise
};

}  // namespace curvarium
