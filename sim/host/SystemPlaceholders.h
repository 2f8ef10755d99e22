#pragma once
// IvxProbeSystem with the positions the add-in never calls answered in one place: a host
// object derives from it and says once what such a call does.
#include "contract/IvxProbeSystem.h"
#include "sim/host/HostMethod.h"

namespace sim {

class SystemPlaceholders : public IvxProbeSystem {
 public:
  HRESULT Unused4() final { return Placeholder<4>(); }
  HRESULT Unused9() final { return Placeholder<9>(); }
  HRESULT Unused13() final { return Placeholder<13>(); }
  HRESULT Unused15() final { return Placeholder<15>(); }
  HRESULT Unused17() final { return Placeholder<17>(); }
  HRESULT Unused18() final { return Placeholder<18>(); }
  HRESULT Unused19() final { return Placeholder<19>(); }
  HRESULT Unused23() final { return Placeholder<23>(); }
  HRESULT Unused24() final { return Placeholder<24>(); }
  HRESULT Unused25() final { return Placeholder<25>(); }
  HRESULT Unused26() final { return Placeholder<26>(); }
  HRESULT Unused29() final { return Placeholder<29>(); }
  HRESULT Unused30() final { return Placeholder<30>(); }
  HRESULT Unused31() final { return Placeholder<31>(); }
  HRESULT Unused32() final { return Placeholder<32>(); }
  HRESULT Unused33() final { return Placeholder<33>(); }
  HRESULT Unused34() final { return Placeholder<34>(); }
  HRESULT Unused35() final { return Placeholder<35>(); }
  HRESULT Unused39() final { return Placeholder<39>(); }
  HRESULT Unused40() final { return Placeholder<40>(); }
  HRESULT Unused41() final { return Placeholder<41>(); }
  HRESULT Unused44() final { return Placeholder<44>(); }
  HRESULT Unused45() final { return Placeholder<45>(); }
  HRESULT Unused46() final { return Placeholder<46>(); }
  HRESULT Unused50() final { return Placeholder<50>(); }
  HRESULT Unused51() final { return Placeholder<51>(); }
  HRESULT Unused52() final { return Placeholder<52>(); }
  HRESULT Unused53() final { return Placeholder<53>(); }
  HRESULT Unused54() final { return Placeholder<54>(); }
  HRESULT Unused55() final { return Placeholder<55>(); }
  HRESULT Unused56() final { return Placeholder<56>(); }
  HRESULT Unused57() final { return Placeholder<57>(); }
  HRESULT Unused60() final { return Placeholder<60>(); }
  HRESULT Unused62() final { return Placeholder<62>(); }
  HRESULT Unused63() final { return Placeholder<63>(); }

 protected:
  ~SystemPlaceholders() = default;
  // A call of an interface position that holds no method of the host.
  virtual HRESULT UnusedPosition(int position) = 0;

 private:
  template <int position>
  HRESULT Placeholder() {
    static_assert(!HoldsHostMethod(HostInterface::System, position), "a host method's position");
    return UnusedPosition(position);
  }
};

}  // namespace sim
