"""The benchmark's choice of the processor it pins its runs to, on a fixed
/proc/interrupts: processor 2 is offline and has no column, processors 1 and
3 have served devices, 0 has not, and every processor has per-processor
interrupts."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from bench import BenchError, choose_processor  # noqa: E402

INTERRUPTS = """\
           CPU0       CPU1       CPU3       CPU4
  0:          0         12          0          0   IO-APIC   2-edge      timer
 24:          0          0          0          0   IO-APIC   5-edge      ACPI:Ged
 28:          0          0        310          0   PCI-MSIX-0000:00:01.0    0-edge      virtio0-config
 41:          0          7          0          0   PCI-MSIX-0000:00:04.0    1-edge      virtio3-rx
NMI:          0          0          0          0   Non-maskable interrupts
LOC:       9000       9000       9000       9000   Local timer interrupts
RES:         50         60         70         80   Rescheduling interrupts
CAL:          5          5          5          5   Function call interrupts
TLB:          1          1          1          1   TLB shootdowns
ERR:          0
MIS:          0
"""


class ChooseProcessor(unittest.TestCase):
    def test_the_choice_and_its_reason(self):
        cases = [
            # (interrupts, allowed, --cpu, processor, words the reason holds)
            (INTERRUPTS, {0, 1, 3, 4}, None, 4, ["0 (always)", "1 (IRQ 0 timer; IRQ 41 virtio3-rx)",
                                                 "3 (IRQ 28 virtio0-config)"]),
            (INTERRUPTS, {0, 1, 3}, None, None, ["not pinned", "--cpu N"]),
            (INTERRUPTS, {0, 1, 3, 4}, 3, 3, ["as --cpu asked", "left out by default: 3 (IRQ 28 virtio0-config)"]),
            (INTERRUPTS, {0, 1, 3, 4}, 0, 0, ["left out by default: 0 (always)"]),
            (INTERRUPTS, {0, 1, 3, 4}, 4, 4, ["as --cpu asked"]),
            (None, {0, 1, 3, 4}, None, None, ["not pinned", "no /proc/interrupts"]),
            (None, {0, 1, 3, 4}, 1, 1, ["as --cpu asked"]),
        ]
        for interrupts, allowed, requested, expected, words in cases:
            with self.subTest(allowed=allowed, requested=requested, interrupts=interrupts is not None):
                processor, why = choose_processor(interrupts, allowed, requested)
                self.assertEqual(expected, processor, why)
                for word in words:
                    self.assertIn(word, why)
                if requested == 4:
                    self.assertNotIn("left out", why)

    def test_a_processor_this_process_may_not_use_is_refused(self):
        with self.assertRaisesRegex(BenchError, "--cpu 2"):
            choose_processor(INTERRUPTS, {0, 1, 3, 4}, 2)


if __name__ == "__main__":
    unittest.main()
