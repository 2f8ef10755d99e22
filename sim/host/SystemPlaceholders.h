#pragma once
// IvxProbeSystem with the positions the add-in never calls answered in one place: a host
// object derives from it and says once what such a call does.
#include "contract/IvxProbeSystem.h"

namespace sim {

class SystemPlaceholders : public IvxProbeSystem {
 public:
  HRESULT Unused4() final { return UnusedPosition(4); }
  HRESULT Unused9() final { return UnusedPosition(9); }
  HRESULT Unused13() final { return UnusedPosition(13); }
  HRESULT Unused15() final { return UnusedPosition(15); }
  HRESULT Unused17() final { return UnusedPosition(17); }
  HRESULT Unused18() final { return UnusedPosition(18); }
  HRESULT Unused19() final { return UnusedPosition(19); }
  HRESULT Unused23() final { return UnusedPosition(23); }
  HRESULT Unused24() final { return UnusedPosition(24); }
  HRESULT Unused25() final { return UnusedPosition(25); }
  HRESULT Unused26() final { return UnusedPosition(26); }
  HRESULT Unused29() final { return UnusedPosition(29); }
  HRESULT Unused30() final { return UnusedPosition(30); }
  HRESULT Unused31() final { return UnusedPosition(31); }
  HRESULT Unused32() final { return UnusedPosition(32); }
  HRESULT Unused33() final { return UnusedPosition(33); }
  HRESULT Unused34() final { return UnusedPosition(34); }
  HRESULT Unused35() final { return UnusedPosition(35); }
  HRESULT Unused39() final { return UnusedPosition(39); }
  HRESULT Unused40() final { return UnusedPosition(40); }
  HRESULT Unused41() final { return UnusedPosition(41); }
  HRESULT Unused44() final { return UnusedPosition(44); }
  HRESULT Unused45() final { return UnusedPosition(45); }
  HRESULT Unused46() final { return UnusedPosition(46); }
  HRESULT Unused50() final { return UnusedPosition(50); }
  HRESULT Unused51() final { return UnusedPosition(51); }
  HRESULT Unused52() final { return UnusedPosition(52); }
  HRESULT Unused53() final { return UnusedPosition(53); }
  HRESULT Unused54() final { return UnusedPosition(54); }
  HRESULT Unused55() final { return UnusedPosition(55); }
  HRESULT Unused56() final { return UnusedPosition(56); }
  HRESULT Unused57() final { return UnusedPosition(57); }
  HRESULT Unused60() final { return UnusedPosition(60); }
  HRESULT Unused62() final { return UnusedPosition(62); }
  HRESULT Unused63() final { return UnusedPosition(63); }

 protected:
  ~SystemPlaceholders() = default;
  // A call of an interface position that holds no method of the host.
  virtual HRESULT UnusedPosition(int position) = 0;
};

}  // namespace sim
