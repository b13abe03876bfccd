MUX2 __instance( __output1,__input1,__input2,__input3 );

