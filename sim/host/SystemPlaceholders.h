/*
 * Turns calls to many separate vtable positions of one COM interface into a single virtual call
 * that carries the position number. A call enters an override, goes through a template that checks
 * the number while compiling, and ends in the handler of the deriving class, whose HRESULT goes
 * back to the caller unchanged. No state is kept here.
 */
#pragma once
// IvxProbeSystem with the positions the add-in never calls answered in one place: a host
// object derives from it and says once what such a call does.
#include "contract/IvxProbeSystem.h"
#include "sim/host/HostMethod.h"

namespace sim {

// Stays abstract until a derived class supplies UnusedPosition. ProbeSystemObject does so with a
// private override, which virtual dispatch still reaches.
class SystemPlaceholders : public IvxProbeSystem {
 public:
  // The number is written twice, in the name and as the template argument, and the two must agree:
  // Unused4 reports 4. Writing 9 here would still compile, since 9 is also an unused position, and
  // the wrong position would be reported. The overrides are final, so a derived class changes the
  // answer only through UnusedPosition.
  HRESULT STDMETHODCALLTYPE Unused4() final { return Placeholder<4>(); }
  HRESULT STDMETHODCALLTYPE Unused9() final { return Placeholder<9>(); }
  HRESULT STDMETHODCALLTYPE Unused13() final { return Placeholder<13>(); }
  HRESULT STDMETHODCALLTYPE Unused15() final { return Placeholder<15>(); }
  HRESULT STDMETHODCALLTYPE Unused17() final { return Placeholder<17>(); }
  HRESULT STDMETHODCALLTYPE Unused18() final { return Placeholder<18>(); }
  HRESULT STDMETHODCALLTYPE Unused19() final { return Placeholder<19>(); }
  HRESULT STDMETHODCALLTYPE Unused23() final { return Placeholder<23>(); }
  HRESULT STDMETHODCALLTYPE Unused24() final { return Placeholder<24>(); }
  HRESULT STDMETHODCALLTYPE Unused25() final { return Placeholder<25>(); }
  HRESULT STDMETHODCALLTYPE Unused26() final { return Placeholder<26>(); }
  HRESULT STDMETHODCALLTYPE Unused29() final { return Placeholder<29>(); }
  HRESULT STDMETHODCALLTYPE Unused30() final { return Placeholder<30>(); }
  HRESULT STDMETHODCALLTYPE Unused31() final { return Placeholder<31>(); }
  HRESULT STDMETHODCALLTYPE Unused32() final { return Placeholder<32>(); }
  HRESULT STDMETHODCALLTYPE Unused33() final { return Placeholder<33>(); }
  HRESULT STDMETHODCALLTYPE Unused34() final { return Placeholder<34>(); }
  HRESULT STDMETHODCALLTYPE Unused35() final { return Placeholder<35>(); }
  HRESULT STDMETHODCALLTYPE Unused39() final { return Placeholder<39>(); }
  HRESULT STDMETHODCALLTYPE Unused40() final { return Placeholder<40>(); }
  HRESULT STDMETHODCALLTYPE Unused41() final { return Placeholder<41>(); }
  HRESULT STDMETHODCALLTYPE Unused44() final { return Placeholder<44>(); }
  HRESULT STDMETHODCALLTYPE Unused45() final { return Placeholder<45>(); }
  HRESULT STDMETHODCALLTYPE Unused46() final { return Placeholder<46>(); }
  HRESULT STDMETHODCALLTYPE Unused50() final { return Placeholder<50>(); }
  HRESULT STDMETHODCALLTYPE Unused51() final { return Placeholder<51>(); }
  HRESULT STDMETHODCALLTYPE Unused52() final { return Placeholder<52>(); }
  HRESULT STDMETHODCALLTYPE Unused53() final { return Placeholder<53>(); }
  HRESULT STDMETHODCALLTYPE Unused54() final { return Placeholder<54>(); }
  HRESULT STDMETHODCALLTYPE Unused55() final { return Placeholder<55>(); }
  HRESULT STDMETHODCALLTYPE Unused56() final { return Placeholder<56>(); }
  HRESULT STDMETHODCALLTYPE Unused57() final { return Placeholder<57>(); }
  HRESULT STDMETHODCALLTYPE Unused60() final { return Placeholder<60>(); }
  HRESULT STDMETHODCALLTYPE Unused62() final { return Placeholder<62>(); }
  HRESULT STDMETHODCALLTYPE Unused63() final { return Placeholder<63>(); }

 protected:
  // Protected, so outside code cannot delete an object through a pointer to this class.
  ~SystemPlaceholders() = default;
  // A call of an interface position that holds no method of the host.
  virtual HRESULT UnusedPosition(int position) = 0;

 private:
  // The position is a template parameter because static_assert needs a compile-time constant,
  // which a function argument is not.
  template <int position>
  HRESULT Placeholder() {
    // Stops the build when HoldsHostMethod reports a host method at a position answered here. If
    // position 9 became one, Unused9 would have to go before this compiles again.
    static_assert(!HoldsHostMethod(HostInterface::System, position), "a host method's position");
    return UnusedPosition(position);
  }
};

}  // namespace sim
