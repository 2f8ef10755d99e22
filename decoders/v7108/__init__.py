##
## V7108 probe control: protocol decoder of the probe's I2C register protocol.
##
## License: placeholder-no-licence-chosen-yet (no licence has been chosen for the
## project yet; this file grants nothing).
##

'''
This decoder stacks on top of the 'i2c' decoder and reads the traffic of a
V7108 InfiniBand packet analysis probe (7-bit I2C address 0x10) as the
probe's register accesses and the operations they form: identification,
FPGA image loads, the setup programming steps, stimulus data, recognizer
images, DAC values and the cable query, the flash erase, write and verify
passes of an FPGA update, EEPROM word accesses and the self test counters.

A read of the probe is two transfers: a one-byte write of the register
number into register 0 (the read pointer), then the read itself; the
decoder folds them into one register read.

Some register contents depend on the probe's board revision (the lane
multiplexer of a revision 0 board is wired differently); the decoder takes
the revision from the identification reads in the capture, and the
'board_rev' option overrides it.
'''

from .pd import Decoder
