/* The procedure linkage table, through which every call into Qt goes, and the init code go just
   before the text, beside the functions start-up runs (first there, in the order of
   startup_order.txt), so that start-up reads in no page at the far end of the text for them. */
SECTIONS {
    .init : { KEEP(*(.init)) }
    .plt : { *(.plt) }
} INSERT BEFORE .text;
