##
## V7108 probe control: protocol decoder of the probe's I2C register protocol.
##
## License: placeholder-no-licence-chosen-yet (no licence has been chosen for the
## project yet; this file grants nothing).
##

import sigrokdecode as srd

# The probe's registers: number -> name.
REGISTERS = {
    0: 'probe type', 1: 'group index', 2: 'board revision', 3: 'control',
    4: 'FPGA image', 5: 'flash', 6: 'reference clock output', 7: 'reference clock enables',
    8: 'reference clock quad mask', 14: 'EEPROM data', 16: 'control FPGA version',
    17: 'probe id', 18: 'FPGA record', 19: 'DAC', 20: 'EEPROM command',
    21: 'reference clock loss of signal', 23: 'reference clock sources', 24: 'SerDes index',
    25: 'SerDes data', 31: 'capture reset', 32: 'trigger FPGA version', 34: 'acquisition mode',
    37: 'FPGA protocol', 48: 'recognizer 0 pattern', 49: 'recognizer 1 pattern',
    50: 'recognizer 2 pattern', 51: 'recognizer 3 pattern', 64: 'lane MUX',
    65: 'trigger routing', 95: 'setup done', 96: 'capture FPGA version',
    102: 'lane polarity seen high', 103: 'lane polarity seen low',
    104: 'lane inversion high', 105: 'lane inversion low',
    114: 'stimulus lane select high', 115: 'stimulus lane select low',
    116: 'stimulus enable', 117: 'stimulus output', 118: 'stimulus clear high',
    119: 'stimulus clear low', 122: 'scrambling 0', 123: 'scrambling 1',
    124: 'scrambling B 0', 125: 'scrambling B 1', 126: 'symbol error test 0',
    127: 'symbol error test 1', 144: 'loss of signal low', 145: 'loss of signal high',
    146: 'data mode 0', 147: 'data mode 1', 148: 'stimulus data high',
    149: 'stimulus data low', 150: 'stimulus last index high', 151: 'stimulus last index low',
    154: 'training seen high', 155: 'training seen low', 156: 'stimulus done',
}

READ_POINTER = 0
GROUPS = 'WXYZ'
# Physical lanes 0..15 by name (there is no O).
LANE_NAMES = 'ABCDEFGHIJKLMNPQ'
# Bit of a lane within the registers that hold one bit per lane of a half (low or high lanes),
# by the lane's position p mod 8 in its half.
HALF_LANE_BIT = (4, 0, 5, 1, 6, 2, 7, 3)
# A revision 0 board wires five multiplexer inputs of the high lanes differently: the model
# writes lane 9 as 12, 12 as 9, 11 as 14, 14 as 15 and 15 as 11. Read back: code lane -> lane.
REV0_MUX_LANE = {12: 9, 9: 12, 14: 11, 15: 14, 11: 15}
CABLES = ('V7139A x1 Slot Interposer', 'V7133A Half Midbus Compression Cable',
          'V7137A x4 Slot Interposer', 'V7136A x8 Slot Interposer',
          'V7135A x16 Slot Interposer PET (HSO)', 'V7135A x16 Slot Interposer PER (HSI)',
          'V7131A Midbus Compression Cable', 'V7132A x16 Split Midbus Compression Cable',
          'NO CABLE!')
EEPROM_WRITE_ENABLE, EEPROM_WRITE, EEPROM_READ, EEPROM_WRITE_DISABLE = 0x4C0, 0x500, 0x600, 0x400
EEPROM_VERSION_WORD = 2
FLASH_ERASE, FLASH_ERASE_END, FLASH_WRITE, FLASH_VERIFY, FLASH_PASS_END = 0, 2, 4, 6, 8
SERDES_SELECT = 12
# SerDes counter pairs (low index, high index) of the self test, in the order the probe's
# counters are named.
BIST_COUNTERS = (('cycles', 0x108, 0x118), ('errors', 0x128, 0x138), ('8B/10B', 0x148, 0x158),
                 ('disparity', 0x168, 0x178), ('FIFO', 0x188, 0x198))
# Physical lane of each channel's pages 1..4.
CHANNEL_LANES = ((8, 10, 12, 14), (15, 13, 11, 9), (0, 2, 4, 6), (7, 5, 3, 1))

ANN_WRITE, ANN_READ, ANN_OPERATION, ANN_WARNING = range(4)


class Access:
    '''One register access: a write, or a read with the pointer write before it.'''

    def __init__(self, ss, es, read, reg, data):
        self.ss, self.es, self.read, self.reg, self.data = ss, es, read, reg, data

    def value(self):
        return int.from_bytes(bytes(self.data[:8]), 'little')

    def is_write(self, reg, value=None):
        return not self.read and self.reg == reg and (value is None or self.value() == value)

    def is_read(self, reg):
        return self.read and self.reg == reg


def hex_value(data):
    '''A value of up to eight bytes, most significant byte first.'''
    if not data:
        return '(none)'
    return '0x' + ''.join('%02X' % b for b in reversed(data[:8]))


def lane_name(lane):
    return LANE_NAMES[lane] if 0 <= lane < 16 else 'n/c'


# --- Patterns of accesses --------------------------------------------------------------
# An operation is a sequence of elements; each element accepts one access and may be
# optional ('?'), repeated ('*') or repeated at least once ('+').

class El:
    def __init__(self, accepts, times='1', verifies=False):
        self.accepts, self.times, self.verifies = accepts, times, verifies


def W(reg, value=None, times='1'):
    regs = reg if isinstance(reg, tuple) else (reg,)
    return El(lambda a, op: not a.read and a.reg in regs and (value is None or value(a.value())), times)


def R(reg, times='1'):
    regs = reg if isinstance(reg, tuple) else (reg,)
    return El(lambda a, op: a.read and a.reg in regs, times)


def WV(reg, times='1'):
    '''A verified write: the write, then the read-back of the same register (skipped while
    the model does not verify).'''
    regs = reg if isinstance(reg, tuple) else (reg,)
    return [W(reg, times=times),
            El(lambda a, op: a.read and a.reg in regs and op.accesses and
               not op.accesses[-1].read and op.accesses[-1].reg == a.reg, '?', verifies=True)]


def equals(v):
    return lambda value: value == v


def eeprom_command(base):
    return lambda value: value & 0xF00 == base


def flatten(elements):
    out = []
    for e in elements:
        out.extend(e if isinstance(e, list) else [e])
    return out


class Operation:
    '''An operation the model performs, recognised from its register accesses.'''
    name = ''
    pattern = []

    def __init__(self, decoder):
        self.decoder = decoder
        self.accesses = []
        self.pos = 0     # the element that accepts the next access
        self.count = 0   # accesses taken by that element so far

    @classmethod
    def starts(cls, access):
        for e in cls.pattern:
            if e.accepts(access, _NoOperation):
                return True
            if e.times not in '?*':
                return False
        return False

    def _skippable(self, i, count):
        e = self.pattern[i]
        return e.times in '?*' or (e.times == '+' and count > 0)

    def feed(self, access):
        i, count = self.pos, self.count
        while i < len(self.pattern):
            e = self.pattern[i]
            repeats = e.times in '*+'
            if e.accepts(access, self):
                if e.verifies and access.data != self.accesses[-1].data:
                    self.decoder.warn(access.ss, access.es, 'Read back differs: %s' % REGISTERS.get(access.reg, access.reg))
                self.accesses.append(access)
                self.pos, self.count = i, count + 1
                if not repeats:
                    self.pos, self.count = i + 1, 0
                return True
            if not self._skippable(i, count):
                return False
            i, count = i + 1, 0
        return False

    def complete(self):
        i, count = self.pos, self.count
        while i < len(self.pattern):
            if not self._skippable(i, count):
                return False
            i, count = i + 1, 0
        return True

    def exhausted(self):
        return self.pos >= len(self.pattern)

    def title(self):
        return self.name

    def details(self):
        return ''

    def text(self):
        d = self.details()
        return self.title() + (': ' + d if d else '')


class _NoOperationType:
    accesses = []


_NoOperation = _NoOperationType()


class Identify(Operation):
    name = 'Identify'
    pattern = [R(0), R(17), R(1)]

    def details(self):
        a = self.accesses
        parts = ['probe type %d' % a[0].value()]
        if len(a) > 1:
            parts.append('probe id 0x%08X' % a[1].value())
        if len(a) > 2:
            g = a[2].value()
            parts.append('group ' + (GROUPS[g] if g < 4 else 'none (%d)' % g))
        return ', '.join(parts)


class Identity(Operation):
    name = 'Identity'
    pattern = [R(2), R(16), R(32), R(96, '+'), W(20, equals(EEPROM_READ + EEPROM_VERSION_WORD)), R(14)]

    def details(self):
        parts = []
        for a in self.accesses:
            if a.is_read(2):
                parts.append('board revision %d' % a.value())
            elif a.is_read(16):
                parts.append('control FPGA %s' % hex_value(a.data))
            elif a.is_read(32):
                parts.append('trigger FPGA %s' % hex_value(a.data))
            elif a.is_read(96) and 'capture' not in ' '.join(parts):
                parts.append('capture FPGA %s' % hex_value(a.data))
            elif a.is_read(14):
                v = a.value()
                parts.append('FPGA bits %d.%02d' % (v >> 8, v & 0xFF))
        return ', '.join(parts)


class ProtocolCheck(Operation):
    name = 'FPGA protocol check'
    pattern = [R(37)]

    def details(self):
        return 'protocol %d' % self.accesses[0].value()


class ImageLoad(Operation):
    name = 'FPGA image load'
    pattern = [R(4), W(3, equals(0)), W(4), R(4, '*')]
    POLLS = 3

    def exhausted(self):
        # The load polls at most three times and stops at the first read that shows it loaded.
        polls = self.accesses[3:]
        return len(polls) >= self.POLLS or (polls and polls[-1].value() & 7 == 1) or super().exhausted()

    def details(self):
        a = self.accesses
        if len(a) < 3:
            return 'loading not possible (status %s)' % hex_value(a[0].data) if len(a) == 1 else ''
        loaded = len(a) > 3 and a[-1].value() & 7 == 1
        return 'image %d, %s' % (a[2].value(), 'loaded' if loaded else 'not loaded')


class DacOrCable(Operation):
    '''Register 19: the cable query (threshold writes each followed by the comparator read)
    or a DAC value set on its own.'''
    pattern = [El(lambda a, op: a.reg == 19, '+')]

    STEPS = 8

    def title(self):
        return 'Cable query' if any(a.read for a in self.accesses) else 'DAC value'

    def exhausted(self):
        # The query stops at the first comparator read with bit 1 clear, or after eight steps.
        reads = [a for a in self.accesses if a.read]
        return bool(reads) and (not reads[-1].value() & 2 or len(reads) >= self.STEPS)

    def details(self):
        if self.title() == 'DAC value':
            return ', '.join('DAC 0x%02X = %d' % (a.value() >> 8, a.value() & 0xFF) for a in self.accesses)
        code = 0
        for a in self.accesses:
            if a.read:
                if not a.value() & 2:
                    break
                code += 1
        reads = [a for a in self.accesses if a.read]
        if reads and reads[-1].value() & 2 and len(reads) < 8:
            return 'cut short after %d steps' % len(reads)
        return 'cable %d (%s)' % (code, CABLES[code]) if code < len(CABLES) else 'cable %d' % code


class EepromRead(Operation):
    '''A read command, then the word (or a block of words) from the data register; the block
    of the twenty stored DAC values is followed by their writes into the DACs.'''
    pattern = [W(20, eeprom_command(EEPROM_READ)), R(14),
               El(lambda a, op: a.is_write(19) and len(op.accesses) >= 2 and len(op.accesses[1].data) == 40, '*')]

    DACS = 20

    def title(self):
        return 'DAC table' if len(self.accesses) > 2 else 'EEPROM read'

    def exhausted(self):
        return len(self.accesses) >= 2 + self.DACS

    def details(self):
        word = self.accesses[0].value() & 0xFF
        if len(self.accesses) < 2:
            return 'word %d' % word
        data = self.accesses[1].data
        if self.title() == 'DAC table':
            return '%d DACs from EEPROM words %d-%d' % (len(self.accesses) - 2, word, word + len(data) // 2 - 1)
        if len(data) == 2:
            v = data[0] | data[1] << 8
            text = 'word %d = 0x%04X' % (word, v)
            if word == EEPROM_VERSION_WORD:
                text += ' (FPGA bits %d.%02d)' % (v >> 8, v & 0xFF)
            return text
        return 'words %d-%d' % (word, word + len(data) // 2 - 1)


class EepromWrite(Operation):
    '''Write enable, the word's write command and value (or the probe id), the ready polls,
    write disable; a new probe id is read back.'''
    pattern = [W(20, equals(EEPROM_WRITE_ENABLE)),
               El(lambda a, op: a.is_write(17) or (a.is_write(20) and a.value() & 0xF00 == EEPROM_WRITE)),
               W(14, times='?'), R(20, '*'), W(20, equals(EEPROM_WRITE_DISABLE)), R(17, '?')]

    def title(self):
        return 'Set probe id' if any(a.reg == 17 for a in self.accesses) else 'EEPROM write'

    def exhausted(self):
        # A word's write ends with write disable; a new probe id is read back after it.
        if not self.accesses[-1].is_write(20, EEPROM_WRITE_DISABLE):
            return super().exhausted()
        return self.title() == 'EEPROM write'

    def details(self):
        for a in self.accesses:
            if a.is_write(17):
                return 'probe id 0x%08X' % a.value()
        word = self.accesses[1].value() & 0xFF if len(self.accesses) > 1 else None
        value = next((a.value() for a in self.accesses if a.is_write(14)), None)
        if word is None:
            return ''
        if value is None:
            return 'word %d' % word
        text = 'word %d = 0x%04X' % (word, value)
        if word == EEPROM_VERSION_WORD:
            text += ' (FPGA bits %d.%02d)' % (value >> 8, value & 0xFF)
        return text


class RefClockOut(Operation):
    name = 'Reference clock output'
    pattern = flatten([WV(6)])

    def details(self):
        return 'Ref %d' % (self.accesses[0].value() + 1)


class RefClocks(Operation):
    name = 'Reference clocks'
    pattern = flatten([WV(7), WV(23), WV(8), WV(3)])

    def details(self):
        v = {a.reg: a.value() for a in self.accesses if not a.read}
        return ', '.join('%s 0x%0*X' % (REGISTERS[r], 4 if r == 23 else 2, v[r]) for r in (7, 23, 8, 3) if r in v)


class CaptureReset(Operation):
    name = 'Capture reset'
    pattern = flatten([WV(3), W(31)])


class SerdesBlock(Operation):
    '''Index word 12, then index and data words: the SerDes setup, the lane enables or the
    self test counters, told apart by the indexes they use.'''
    pattern = [W(24, equals(SERDES_SELECT)),
               El(lambda a, op: (a.reg == 24 and not a.read and a.value() != SERDES_SELECT) or a.reg == 25, '*')]

    CHANNELS = 4
    PAGES = 4
    COUNTER_WORDS = 2 * len(BIST_COUNTERS)
    SELF_TEST_PAGES_END = 0x1F

    def indexes(self):
        return [a.value() for a in self.accesses[1:] if a.reg == 24]

    def exhausted(self):
        # Each kind ends in a known last access: the counters after every page's words, the
        # lane enables at channel 3's word, the setup at channel 3's last word (its self test
        # block, which follows only when that word is 0, at page 4's last word).
        last, index = self.accesses[-1], None
        for a in reversed(self.accesses[1:-1]):
            if a.reg == 24:
                index = a.value()
                break
        if last.read:
            reads = sum(1 for a in self.accesses if a.read)
            return reads >= self.CHANNELS * self.PAGES * self.COUNTER_WORDS
        if last.reg != 25 or index is None:
            return False
        if index == 0x1C7 and any(i & 0xFFC == 0x154 for i in self.indexes()) and \
                not any(i & 0xFFC == 0x144 for i in self.indexes()):
            return True
        if index == 0x1E7 and last.value() != 0:
            # Without the self test block, its word is not 0; within it, page 4 ends it.
            return last.value() != self.SELF_TEST_PAGES_END or self.last_page(3) == self.PAGES
        return False

    def last_page(self, channel):
        '''The page last selected on the channel (index 0x1F4 + channel), None when none.'''
        page, index = None, None
        for a in self.accesses[1:]:
            if a.reg == 24:
                index = a.value()
            elif index == 0x1F4 + channel and not a.read:
                page = a.value()
        return page

    def title(self):
        indexes = self.indexes()
        if any(a.read for a in self.accesses):
            return 'Self test counters'
        if any(i & 0xFFC == 0x144 for i in indexes):
            return 'SerDes setup'
        if any(i & 0xFFC == 0x154 for i in indexes):
            return 'Lane enables'
        return 'SerDes access'

    def details(self):
        title = self.title()
        if title == 'Self test counters':
            return self.counters()
        if title == 'Lane enables':
            words = []
            index = None
            for a in self.accesses[1:]:
                if a.reg == 24:
                    index = a.value()
                elif index is not None and index & 0xFFC == 0x154:
                    words.append('channel %d 0x%04X' % (index & 3, a.value()))
            return ', '.join(words)
        return '%d words' % sum(1 for a in self.accesses if a.reg == 25)

    def counters(self):
        counts = {}
        channel = page = index = None
        low = {}
        for a in self.accesses[1:]:
            if a.reg == 24:
                index = a.value()
                continue
            if index is None:
                continue
            if index & 0xFFC == 0x1F4 and not a.read:
                channel, page = index & 3, a.value()
            elif a.read and channel is not None and 1 <= page <= 4:
                lane = CHANNEL_LANES[channel][page - 1]
                for name, lo, hi in BIST_COUNTERS:
                    if index == lo + channel:
                        low[(lane, name)] = a.value()
                    elif index == hi + channel:
                        counts.setdefault(lane, {})[name] = a.value() << 16 | low.get((lane, name), 0)
        lanes = []
        for lane in sorted(counts):
            c = counts[lane]
            lanes.append('%s %s' % (lane_name(lane), ' '.join('%s %d' % (n, c[n]) for n, _, _ in BIST_COUNTERS if n in c)))
        return '; '.join(lanes) if lanes else 'no counter read'


class DataMode(Operation):
    name = 'Data mode'
    pattern = [W(146), W(147)]

    def details(self):
        return {0: '8B', 1: '10B', 2: 'self test'}.get(self.accesses[0].value(), str(self.accesses[0].value()))


class Scrambling(Operation):
    name = 'Scrambling'
    pattern = flatten([WV(122), WV(124, '?'), WV(123), WV(125, '?')])

    def details(self):
        v = self.accesses[0].value()
        return 'off' if v == 0xFF else 'on' if v == 0 else '0x%02X' % v


class AcquisitionMode(Operation):
    name = 'Acquisition mode'
    pattern = [W(34)]

    def details(self):
        return {0: 'analysis', 1: 'pod id', 2: 'de-skew'}.get(self.accesses[0].value(), str(self.accesses[0].value()))


class SymbolErrorTestMode(Operation):
    name = 'Symbol error rate test mode'
    pattern = [W(126), W(127)]


class LaneMux(Operation):
    name = 'Lane MUX'
    pattern = flatten([WV(64)])

    def details(self):
        value = self.accesses[0].value()
        lanes = []
        for field in range(16):
            code = value >> (4 * field) & 0xF
            lane = 2 * code if code < 8 else 2 * (code - 8) + 1
            if self.decoder.board_rev() == 0:
                lane = REV0_MUX_LANE.get(lane, lane)
            lanes.append(lane_name(lane))
        return 'fields 0-15 ' + ' '.join(lanes)


class LaneInversion(Operation):
    name = 'Lane inversion'
    pattern = flatten([WV(104), WV(105)])

    def details(self):
        v = {a.reg: a.value() for a in self.accesses if not a.read}
        inverted = [lane_name(half + p) for half, reg in ((0, 105), (8, 104)) if reg in v
                    for p in range(8) if v[reg] >> HALF_LANE_BIT[p] & 1]
        return 'inverted ' + ' '.join(inverted) if inverted else 'none inverted'


class Recognizers(Operation):
    name = 'Recognizer images'
    pattern = [W((48, 49, 50, 51), times='+')]

    def details(self):
        return '%d images (%s)' % (len(self.accesses), ' '.join('%d' % (a.reg - 48) for a in self.accesses))


class TriggerRouting(Operation):
    name = 'Trigger routing'
    pattern = flatten([WV(65)])

    def details(self):
        return '0x%04X' % self.accesses[0].value()


class StimulusClear(Operation):
    name = 'Stimulus clear'
    pattern = [W(118), W(119)]


class StimulusLane(Operation):
    name = 'Stimulus lane'
    pattern = flatten([WV((114, 115)), W((148, 149), times='*'), W((150, 151))])

    def lane(self):
        select = self.accesses[0]
        half = 8 if select.reg == 114 else 0
        bits = [p for p in range(8) if select.value() == 1 << HALF_LANE_BIT[p]]
        return lane_name(half + bits[0]) if bits else 'select 0x%02X' % select.value()

    def details(self):
        size = sum(len(a.data) for a in self.accesses if a.reg in (148, 149))
        blocks = sum(1 for a in self.accesses if a.reg in (148, 149))
        text = 'lane %s, %d bytes in %d blocks' % (self.lane(), size, blocks)
        last = [a for a in self.accesses if a.reg in (150, 151)]
        if last:
            text += ', last index %d' % last[0].value()
        return text


class SetupDone(Operation):
    name = 'Setup done'
    pattern = [W(116), W(117), W(156), W(95), R(32)]

    def details(self):
        text = 'stimulus output ' + ('on' if self.accesses[0].value() else 'off')
        if len(self.accesses) == 5:
            text += ', trigger FPGA %s' % hex_value(self.accesses[4].data)
        return text


def flash_status(value):
    bits = [name for bit, name in ((0, 'busy'), (1, 'erase error'), (2, 'write error'), (3, 'verify error'))
            if value >> bit & 1]
    return ', '.join(bits) if bits else 'idle'


class FlashErase(Operation):
    name = 'Flash erase'
    pattern = [W(5, equals(FLASH_ERASE)), W(5, equals(FLASH_ERASE_END)), R(5, '+')]

    def exhausted(self):
        # The idle wait polls until the busy bit clears; one more read checks for an erase error.
        reads = [a for a in self.accesses if a.read]
        return len(reads) >= 2 and not reads[-2].value() & 1

    def details(self):
        reads = [a for a in self.accesses if a.read]
        return flash_status(reads[-1].value()) if reads else ''


class FlashPass(Operation):
    pattern = [W(5, lambda v: v in (FLASH_WRITE, FLASH_VERIFY)),
               El(lambda a, op: a.is_write(18) or a.is_read(5), '*'), W(5, equals(FLASH_PASS_END))]

    def title(self):
        return 'Flash write pass' if self.accesses[0].value() == FLASH_WRITE else 'Flash verify pass'

    def details(self):
        records = sum(1 for a in self.accesses if a.reg == 18)
        reads = [a for a in self.accesses if a.read]
        text = '%d records' % records
        if reads:
            text += ', status ' + flash_status(reads[-1].value())
        return text


class LossOfSignal(Operation):
    name = 'Loss of signal'
    pattern = [R(145), R(144)]

    def details(self):
        return '0x%02X%02X' % tuple(a.value() for a in self.accesses[:2]) if len(self.accesses) > 1 else ''


class RefClockLoss(Operation):
    name = 'Reference clock loss of signal'
    pattern = [R(21)]

    def details(self):
        return '0x%X' % (self.accesses[0].value() & 0xF)


class LaneInversionQuery(Operation):
    name = 'Lane inversion query'
    pattern = [R(154), R(155), R(102), R(103), R(104), R(105)]


class RegisterAccess(Operation):
    '''Any other access (a peek or poke of the Debug page): an operation of its own.'''
    name = 'Register access'
    pattern = [El(lambda a, op: True)]

    def details(self):
        a = self.accesses[0]
        return '%s %s' % ('read' if a.read else 'write', REGISTERS.get(a.reg, 'register 0x%02X' % a.reg))


# The first whose first element takes an access begins the operation.
OPERATIONS = (Identify, Identity, ProtocolCheck, ImageLoad, DacOrCable, EepromRead, EepromWrite,
              RefClockOut, RefClocks, CaptureReset, SerdesBlock, DataMode, Scrambling, AcquisitionMode,
              SymbolErrorTestMode, LaneMux, LaneInversion, Recognizers, TriggerRouting, StimulusClear,
              StimulusLane, SetupDone, FlashErase, FlashPass, LossOfSignal, RefClockLoss,
              LaneInversionQuery, RegisterAccess)


def register_text(access):
    '''The register row: "Write DAC (19): 0x2580", blocks with their length and bytes.'''
    name = REGISTERS.get(access.reg, 'register 0x%02X' % access.reg)
    verb = 'Read' if access.read else 'Write'
    head = '%s %s (%d)' % (verb, name, access.reg)
    data = access.data
    if len(data) > 8:
        long = '%s, %d bytes: %s' % (head, len(data), ''.join('%02X' % b for b in data))
    else:
        long = '%s: %s' % (head, hex_value(data))
    detail = register_detail(access)
    if detail:
        long += ' (%s)' % detail
    return [long, '%s %d: %s' % (verb[0], access.reg, hex_value(data) if len(data) <= 8 else '%d bytes' % len(data)),
            '%s%d' % (verb[0], access.reg)]


def register_detail(access):
    v, data = access.value(), access.data
    if access.reg == 18 and not access.read and len(data) >= 4:
        return 'record type %02X, address 0x%04X, %d data bytes' % (data[3], data[1] << 8 | data[2], data[0])
    if access.reg == 5:
        return flash_status(v) if access.read else {0: 'erase', 2: 'erase end', 4: 'write pass', 6: 'verify pass',
                                                    8: 'pass end'}.get(v, '')
    if access.reg == 20 and not access.read:
        if v == EEPROM_WRITE_ENABLE:
            return 'write enable'
        if v == EEPROM_WRITE_DISABLE:
            return 'write disable'
        if v & 0xF00 in (EEPROM_WRITE, EEPROM_READ):
            return '%s word %d' % ('write' if v & 0xF00 == EEPROM_WRITE else 'read', v & 0xFF)
    if access.reg == 20 and access.read:
        return 'ready' if v & 1 else 'busy'
    if access.reg == 19:
        return ('comparator %d' % (v >> 1 & 1)) if access.read else 'DAC 0x%02X = %d' % (v >> 8, v & 0xFF)
    if access.reg == 4 and access.read:
        return '%sloading possible, image %s' % ('' if v & 8 else 'no ', 'loaded' if v & 7 == 1 else 'not loaded')
    if access.reg == 1 and access.read:
        return 'group ' + GROUPS[v] if v < 4 else ''
    return ''


class Decoder(srd.Decoder):
    api_version = 3
    id = 'v7108'
    name = 'V7108'
    longname = 'V7108 InfiniBand probe'
    desc = 'Register protocol of the V7108 InfiniBand packet analysis probe.'
    license = 'unknown'
    inputs = ['i2c']
    outputs = []
    tags = ['Debug/trace']
    options = (
        {'id': 'address', 'desc': 'Probe I2C address (7 bits)', 'default': 0x10},
        {'id': 'board_rev', 'desc': 'Board revision', 'default': 'from capture',
         'values': ('from capture', '0', '1', '2', '3')},
    )
    annotations = (
        ('register-write', 'Register write'),
        ('register-read', 'Register read'),
        ('operation', 'Operation'),
        ('warning', 'Warning'),
    )
    annotation_rows = (
        ('registers', 'Registers', (ANN_WRITE, ANN_READ)),
        ('operations', 'Operations', (ANN_OPERATION,)),
        ('warnings', 'Warnings', (ANN_WARNING,)),
    )

    def __init__(self):
        self.reset()

    def reset(self):
        self.transfer = None     # the transfer between a start and its stop
        self.pointer = None      # (ss, register) of a read pointer write awaiting its read
        self.operation = None
        self.seen_board_rev = None

    def start(self):
        self.out_ann = self.register(srd.OUTPUT_ANN)

    def board_rev(self):
        option = self.options['board_rev']
        if option != 'from capture':
            return int(option)
        return self.seen_board_rev

    def warn(self, ss, es, text):
        self.put(ss, es, self.out_ann, [ANN_WARNING, [text]])

    # --- Transfers from the I2C decoder ------------------------------------------------

    def decode(self, ss, es, data):
        cmd, value = data
        if cmd in ('START', 'START REPEAT'):
            if self.transfer is not None and self.transfer['address'] is not None:
                self.warn(self.transfer['ss'], ss, 'Transfer without stop')
                self.finish_transfer(ss)
            self.transfer = {'ss': ss, 'address': None, 'read': False, 'bytes': [], 'nack': False,
                             'expect': 'address'}
            return
        t = self.transfer
        if t is None:
            return
        if cmd in ('ADDRESS READ', 'ADDRESS WRITE'):
            t['address'], t['read'] = value, cmd == 'ADDRESS READ'
        elif cmd in ('DATA READ', 'DATA WRITE'):
            t['bytes'].append(value)
            t['expect'] = 'data ack'
        elif cmd == 'NACK':
            # A read ends with the host's not-acknowledge of its last byte; any other is the
            # probe refusing the address or a byte.
            if not (t['read'] and t['bytes']):
                t['nack'] = True
        elif cmd == 'STOP':
            self.finish_transfer(es)

    def finish_transfer(self, es):
        t, self.transfer = self.transfer, None
        if t is None or t['address'] != self.options['address']:
            return
        direction = 'read' if t['read'] else 'write'
        if t['nack']:
            self.warn(t['ss'], es, 'Not acknowledged: %s of address 0x%02X' % (direction, t['address']))
            self.pointer = None
            self.failed(t['ss'], es)
            return
        if t['read']:
            if self.pointer is None:
                self.warn(t['ss'], es, 'Read without a read pointer write before it')
                return
            ss, reg = self.pointer
            self.pointer = None
            self.access(Access(ss, es, True, reg, t['bytes']))
            return
        if not t['bytes']:
            self.warn(t['ss'], es, 'Write without a register')
            return
        if self.pointer is not None:
            self.warn(self.pointer[0], t['ss'], 'Read pointer written, no read followed')
            self.pointer = None
        reg, payload = t['bytes'][0], t['bytes'][1:]
        if reg == READ_POINTER and len(payload) == 1:
            self.pointer = (t['ss'], payload[0])
            return
        self.access(Access(t['ss'], es, False, reg, payload))

    # --- Register accesses and the operations they form --------------------------------

    def access(self, a):
        self.put(a.ss, a.es, self.out_ann, [ANN_READ if a.read else ANN_WRITE, register_text(a)])
        if a.reg not in REGISTERS:
            self.warn(a.ss, a.es, 'Unknown register 0x%02X' % a.reg)
        if a.read and a.reg == 2 and a.data:
            self.seen_board_rev = a.data[0]
        if self.operation is not None and self.operation.feed(a):
            if self.operation.exhausted():
                self.close_operation()
            return
        self.close_operation()
        for kind in OPERATIONS:
            if kind.starts(a):
                self.operation = kind(self)
                self.operation.feed(a)
                break
        if self.operation is not None and self.operation.exhausted():
            self.close_operation()

    def close_operation(self):
        op, self.operation = self.operation, None
        if op is None or not op.accesses:
            return
        ss, es = op.accesses[0].ss, op.accesses[-1].es
        text = op.text()
        self.put(ss, es, self.out_ann, [ANN_OPERATION, [text, op.title()]])
        if not op.complete():
            self.warn(ss, es, 'Cut short: %s' % op.title())

    def failed(self, ss, es):
        '''A transfer the probe did not answer ends the operation it was part of.'''
        if self.operation is not None:
            self.close_operation()
