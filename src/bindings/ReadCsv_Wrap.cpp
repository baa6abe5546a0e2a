#include "engine/js/Binding.h"
#include "foundation/ReadCsv.h"

namespace {
struct ReadCsv_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<ReadCsv>()
        .Constructor(JS::New<ReadCsv>())
        .Function("GetValue", &ReadCsv::GetValue)
        .Function("ReadCsvFromFile", &ReadCsv::ReadCsvFromFile)
        .Build();
  }
};
const JS::Registrar<ReadCsv> kReadCsv("ReadCsv", &ReadCsv_Wrap::GetRegisterInfo);
}  // namespace
