/*
 * Checks class names and the assignment of persistent objects. A target that cannot take a source
 * itself calls the source's AssignTo, which either fills the target or ends in an EConvertError
 * naming both classes.
 */
#include "Platform/Core/Persistent.h"

#include "Platform/Core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class TApple : public TPersistent {};
class TPear : public TPersistent {
public:
  int Value = 0;

protected:
  // A pear knows how to hand itself to an apple-shaped juice.
  void AssignTo(TPersistent* Dest) const override;
};
class TJuice : public TPersistent {
public:
  int FromPear = -1;
};

void TPear::AssignTo(TPersistent* Dest) const {
  if (auto* Juice = dynamic_cast<TJuice*>(Dest)) {
    Juice->FromPear = Value;
    return;
  }
  // A target that is no juice goes to the base, which raises the error; without this call the
  // assignment would silently do nothing.
  TPersistent::AssignTo(Dest);
}

} // namespace

TEST(Persistent, ClassNameIsTheBareClassName) {
  TApple A;
  EXPECT_EQ(A.ClassName(), "TApple");
  const TPersistent& Base = A;
  EXPECT_EQ(Base.ClassName(), "TApple");
}

TEST(Persistent, UnsupportedAssignNamesBothClasses) {
  TApple A;
  TPear P;
  try {
    A.Assign(&P);
    FAIL() << "no error";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a TPear to a TApple");
  }
  try {
    // Without a source there is no class name to report, so the message says nil.
    A.Assign(nullptr);
    FAIL() << "no error";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a nil to a TApple");
  }
}

TEST(Persistent, AssignFallsBackToTheSourcesAssignTo) {
  TPear P;
  P.Value = 42;
  TJuice J;
  J.Assign(&P);
  EXPECT_EQ(J.FromPear, 42);
}
